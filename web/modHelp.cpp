// SPDX-License-Identifier: MIT
#include "web/modHelp.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace modHelp {
namespace {

std::function<void(const QString &)> &opener()
{
    static std::function<void(const QString &)> fn;
    return fn;
}

QString hostOf(const QString &base) { return QUrl(base).host(); }

// A program as the opener may start it: an absolute path to an executable
// file, or a bare name found in one of the absolute folders of PATH.
// Relative folders are passed over: they would depend on where the program
// was started.
QString findProgram(const QString &name, const QProcessEnvironment &environment)
{
    const auto executable = [](const QString &path) {
        const QFileInfo info(path);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    };
    if (name.isEmpty())
        return {};
    if (name.contains(QLatin1Char('/')))
        return QFileInfo(name).isAbsolute() ? executable(name) : QString();
    const QStringList folders = environment.value(QStringLiteral("PATH")).split(QLatin1Char(':'));
    for (const QString &folder : folders) {
        if (!QFileInfo(folder).isAbsolute())
            continue;
        const QString found = executable(folder + QLatin1Char('/') + name);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

// The address in one argument: "%s" stands for it and "%%" for a percent
// sign; where no argument holds "%s" the address comes last.
QStringList withAddress(const QStringList &arguments, const QString &address)
{
    QStringList out;
    bool placed = false;
    for (const QString &argument : arguments) {
        QString filled;
        for (qsizetype i = 0; i < argument.size(); ++i) {
            if (argument.at(i) == QLatin1Char('%') && i + 1 < argument.size()) {
                if (argument.at(i + 1) == QLatin1Char('s')) {
                    filled += address;
                    placed = true;
                    ++i;
                    continue;
                }
                if (argument.at(i + 1) == QLatin1Char('%')) {
                    filled += QLatin1Char('%');
                    ++i;
                    continue;
                }
            }
            filled += argument.at(i);
        }
        out << filled;
    }
    if (!placed)
        out << address;
    return out;
}

// One command of the BROWSER list. A program path may hold spaces: the
// whole entry is tried as one program first, then each shorter start of it
// that ends before a space, longest first, with the rest as arguments. A
// quoted program is taken as quoted.
BrowserCommand browserEntry(const QString &text, const QString &address, const QProcessEnvironment &environment)
{
    const QString entry = text.trimmed();
    if (entry.isEmpty())
        return {};
    if (entry.startsWith(QLatin1Char('"'))) {
        QStringList words = QProcess::splitCommand(entry);
        if (words.isEmpty())
            return {};
        const QString program = findProgram(words.takeFirst(), environment);
        if (program.isEmpty())
            return {};
        return {program, withAddress(words, address)};
    }
    for (qsizetype end = entry.size(); end > 0; end = entry.lastIndexOf(QLatin1Char(' '), end - 1)) {
        const QString program = findProgram(entry.left(end), environment);
        if (!program.isEmpty())
            return {program, withAddress(QProcess::splitCommand(entry.mid(end)), address)};
    }
    return {};
}

} // namespace

BrowserCommand browserCommand(const QString &address, const QProcessEnvironment &environment)
{
    const QString opener = findProgram(QStringLiteral("xdg-open"), environment);
    if (!opener.isEmpty())
        return {opener, {address}};
    QString browsers = environment.value(QStringLiteral("DEFAULT_BROWSER"));
    if (browsers.isEmpty())
        browsers = environment.value(QStringLiteral("BROWSER"));
    for (const QString &entry : browsers.split(QLatin1Char(':'))) {
        BrowserCommand command = browserEntry(entry, address, environment);
        if (!command.program.isEmpty())
            return command;
    }
    for (const char *known : {"google-chrome", "firefox", "mozilla", "opera"}) {
        const QString program = findProgram(QLatin1String(known), environment);
        if (!program.isEmpty())
            return {program, {address}};
    }
    return {};
}

QString webBaseUrl() { return QStringLiteral(VX_WEB_BASE_URL); }

QString helpBaseUrl() { return QStringLiteral(VX_HELP_BASE_URL); }

QString webHostName() { return hostOf(webBaseUrl()); }

QString webSiteName()
{
    QString host = webHostName();
    if (host.startsWith(QLatin1String("www.")))
        host.remove(0, 4);
    return host;
}

QString bannerCaption()
{
    return QStringLiteral("The Most Popular Online Zenthar Discussion Board. Best Resource For Everything Zenthar. "
                          "Visit ")
           + webHostName() + QStringLiteral(" Now");
}

QString homePageAddress() { return webBaseUrl(); }
QString helpPageAddress() { return webBaseUrl() + QLatin1String("/zi-vava-zozorizoz/zi-vava-zozorizoz-help.html"); }
QString downloadPageAddress()
{
    return webBaseUrl() + QLatin1String("/zi-vava-zozorizoz/download-zi-vava-zozorizoz.html");
}
QString catalogPageAddress() { return webBaseUrl() + QLatin1String("/rivedizavizorova"); }
QString donatePageAddress() { return helpBaseUrl() + QLatin1String("/donate.html"); }
QString coBrandPageAddress() { return helpBaseUrl() + QLatin1String("/co-brand.html"); }
QString fullBrandPageAddress() { return helpBaseUrl() + QLatin1String("/fully-branded.html"); }
QString programPageAddress() { return webBaseUrl() + QLatin1String("/zi-vava-zozorizoz/"); }

void OpenUrl(const QString &address)
{
    if (opener()) {
        opener()(address);
        return;
    }
    // The address is already encoded where it needs to be; StrictMode keeps
    // it as it stands instead of re-encoding it.
    const QUrl url(address, QUrl::StrictMode);
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    // Inside a Flatpak or Snap sandbox only the desktop portal, which the
    // toolkit speaks, can open a page. Elsewhere the opener is found and
    // started here: the toolkit's own lookup passes the path it finds
    // through a command line split at spaces, so a browser in a folder whose
    // name holds a space would never start.
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!QFileInfo::exists(QStringLiteral("/.flatpak-info")) && !environment.contains(QStringLiteral("SNAP"))) {
        const BrowserCommand command = browserCommand(QString::fromLatin1(url.toEncoded()), environment);
        if (!command.program.isEmpty())
            QProcess::startDetached(command.program, command.arguments);
        return;
    }
#endif
    QDesktopServices::openUrl(url);
}

void setUrlOpenerForTests(std::function<void(const QString &)> fn) { opener() = std::move(fn); }

void OpenHomePage() { OpenUrl(homePageAddress()); }
void OpenHelpPage() { OpenUrl(helpPageAddress()); }
void OpenDownloadPage() { OpenUrl(downloadPageAddress()); }
void OpenCatalogPage() { OpenUrl(catalogPageAddress()); }
void OpenDonatePage() { OpenUrl(donatePageAddress()); }
void OpenCoBrandPage() { OpenUrl(coBrandPageAddress()); }
void OpenFullBrandPage() { OpenUrl(fullBrandPageAddress()); }

} // namespace modHelp
