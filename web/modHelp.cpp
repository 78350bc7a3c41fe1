#include "web/modHelp.h"

#include <QDesktopServices>
#include <QUrl>

namespace modHelp {
namespace {

std::function<void(const QString &)> &opener()
{
    static std::function<void(const QString &)> fn;
    return fn;
}

QString hostOf(const QString &base) { return QUrl(base).host(); }

} // namespace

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
    // it as it stands instead of re-encoding it. On Linux the opener is
    // started with an argument list, never through a shell.
    QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}

void setUrlOpener(std::function<void(const QString &)> fn) { opener() = std::move(fn); }

void OpenHomePage() { OpenUrl(homePageAddress()); }
void OpenHelpPage() { OpenUrl(helpPageAddress()); }
void OpenDownloadPage() { OpenUrl(downloadPageAddress()); }
void OpenCatalogPage() { OpenUrl(catalogPageAddress()); }
void OpenDonatePage() { OpenUrl(donatePageAddress()); }
void OpenCoBrandPage() { OpenUrl(coBrandPageAddress()); }
void OpenFullBrandPage() { OpenUrl(fullBrandPageAddress()); }

} // namespace modHelp
