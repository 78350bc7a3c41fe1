// SPDX-License-Identifier: MIT
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>

// Opening the vendor's pages in the desktop's default browser.
namespace modHelp {

// Base addresses of the two sites (scheme and host, no trailing slash), as
// configured at build time.
QString webBaseUrl();
QString helpBaseUrl();

// The vendor web site's host name ("www.zentharboard.example"), and its
// shorter site name as texts show it to users ("zentharboard.example").
QString webHostName();
QString webSiteName();

// What the windows say of the vendor's pages, as the user reads it: the
// banner that leads to the home page, and the two offers to site owners. The
// co-brand text keeps its two double spaces and the missing space after
// "details.".
QString bannerCaption();
inline const QString CoBrandCaption = QStringLiteral(
    "Co-brand this software for your site.  Increase loyalty and traffic to your site. Put your site's name "
    "&  link here. See \"Help\" for details.Click Here for more info on co-branding.");
inline const QString FullBrandCaption = QStringLiteral(
    "Home Business Opportunity. Start your own Internet business and make money online. Get this software "
    "fully branded for your website. Click here for more details.");

// Full addresses of the fixed pages.
QString homePageAddress();
QString helpPageAddress();
QString downloadPageAddress();
QString catalogPageAddress();
QString donatePageAddress();
QString coBrandPageAddress();
QString fullBrandPageAddress();
// The program's own page, carried by the referral request.
QString programPageAddress();

// Hands an absolute address to the desktop's opener and returns at once. No
// failure is reported. The address goes to the opener as one argument: no
// shell ever sees it.
void OpenUrl(const QString &address);

// How the opener is started on a Unix desktop: a program, by its full path,
// and its arguments, which carry the address as one of them.
struct BrowserCommand
{
    QString program;
    QStringList arguments;
};

// The desktop's opener for `address`, looked up as desktops do: xdg-open on
// PATH; else the first command of DEFAULT_BROWSER or BROWSER (a list of
// commands separated by colons, in which "%s" stands for the address) whose
// program exists; else a well-known browser on PATH. A program path may
// hold spaces. The program is empty when none is found.
BrowserCommand browserCommand(const QString &address, const QProcessEnvironment &environment);

// Replaces the desktop opener (tests record the addresses instead). An empty
// function restores the real one.
void setUrlOpenerForTests(std::function<void(const QString &)> opener);

void OpenHomePage();
void OpenHelpPage();
void OpenDownloadPage();
void OpenCatalogPage();
void OpenDonatePage();
void OpenCoBrandPage();
void OpenFullBrandPage();

} // namespace modHelp
