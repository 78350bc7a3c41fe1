// SPDX-License-Identifier: MIT
#include "web/modHelp.h"

#include <QUrl>
#include <QtTest>

#include <functional>

using namespace modHelp;

class TestLinks : public QObject
{
    Q_OBJECT

private:
    QStringList m_opened;

private slots:
    void init()
    {
        m_opened.clear();
        setUrlOpenerForTests([this](const QString &url) { m_opened << url; });
    }
    void cleanupTestCase() { setUrlOpenerForTests({}); }

    void launchers_data()
    {
        QTest::addColumn<std::function<void()>>("launcher");
        QTest::addColumn<QString>("address");

        const QString web = QStringLiteral(CONFIGURED_WEB_BASE_URL);
        const QString help = QStringLiteral(CONFIGURED_HELP_BASE_URL);
        QTest::newRow("home: bare base, no slash") << std::function<void()>(OpenHomePage) << web;
        QTest::newRow("help") << std::function<void()>(OpenHelpPage)
                              << web + "/zi-vava-zozorizoz/zi-vava-zozorizoz-help.html";
        QTest::newRow("download") << std::function<void()>(OpenDownloadPage)
                                  << web + "/zi-vava-zozorizoz/download-zi-vava-zozorizoz.html";
        QTest::newRow("catalogue") << std::function<void()>(OpenCatalogPage) << web + "/rivedizavizorova";
        QTest::newRow("donate") << std::function<void()>(OpenDonatePage) << help + "/donate.html";
        QTest::newRow("co-brand") << std::function<void()>(OpenCoBrandPage) << help + "/co-brand.html";
        QTest::newRow("fully branded") << std::function<void()>(OpenFullBrandPage) << help + "/fully-branded.html";
    }

    // Each launcher opens exactly its own page on the site the build was
    // configured with, and opens it again on every call.
    void launchers()
    {
        QFETCH(std::function<void()>, launcher);
        QFETCH(QString, address);
        launcher();
        launcher();
        QCOMPARE(m_opened, QStringList({address, address}));
    }

    // The names that texts show come from the configured web site: its host
    // as it stands, and the site without a leading "www.".
    void siteNames()
    {
        const QString web = QStringLiteral(CONFIGURED_WEB_BASE_URL);
        QCOMPARE(webHostName(), web.section(QStringLiteral("://"), 1));
        QVERIFY2(!webSiteName().startsWith(QLatin1String("www.")), qPrintable(webSiteName()));
        QVERIFY2(webHostName() == webSiteName() || webHostName() == QLatin1String("www.") + webSiteName(),
                 qPrintable(webSiteName()));
        QCOMPARE(programPageAddress(), web + QStringLiteral("/zi-vava-zozorizoz/"));
    }

    // The configured bases are absolute http or https addresses of a site,
    // without a path or a trailing slash: every page address is made by
    // appending its path.
    void basesAreWellFormed()
    {
        QCOMPARE(webBaseUrl(), QStringLiteral(CONFIGURED_WEB_BASE_URL));
        QCOMPARE(helpBaseUrl(), QStringLiteral(CONFIGURED_HELP_BASE_URL));
        for (const QString &base : {webBaseUrl(), helpBaseUrl()}) {
            const QUrl url(base, QUrl::StrictMode);
            QVERIFY2(url.isValid(), qPrintable(base));
            QVERIFY2(url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"), qPrintable(base));
            QVERIFY2(!url.host().isEmpty(), qPrintable(base));
            QVERIFY2(url.path().isEmpty() && !base.endsWith(QLatin1Char('/')), qPrintable(base));
        }
    }
};

QTEST_GUILESS_MAIN(TestLinks)
#include "tst_links.moc"
