#include "web/modHelp.h"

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

        const QString web = QStringLiteral("http://www.zentharboard.example");
        const QString help = QStringLiteral("http://help.zentharboard.example");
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

    // Each launcher opens exactly its own page, and opens it again on every call.
    void launchers()
    {
        QFETCH(std::function<void()>, launcher);
        QFETCH(QString, address);
        if (webBaseUrl() != QLatin1String("http://www.zentharboard.example")
            || helpBaseUrl() != QLatin1String("http://help.zentharboard.example"))
            QSKIP("built with other site addresses");
        launcher();
        launcher();
        QCOMPARE(m_opened, QStringList({address, address}));
    }

    void siteNames()
    {
        if (webBaseUrl() != QLatin1String("http://www.zentharboard.example"))
            QSKIP("built with other site addresses");
        QCOMPARE(webHostName(), QStringLiteral("www.zentharboard.example"));
        QCOMPARE(webSiteName(), QStringLiteral("zentharboard.example"));
        QCOMPARE(programPageAddress(), QStringLiteral("http://www.zentharboard.example/zi-vava-zozorizoz/"));
    }

    // Whatever the build's addresses, the configured bases are absolute
    // http addresses without a trailing slash.
    void basesAreWellFormed()
    {
        for (const QString &base : {webBaseUrl(), helpBaseUrl()}) {
            QVERIFY2(base.startsWith(QLatin1String("http://")), qPrintable(base));
            QVERIFY2(!base.endsWith(QLatin1Char('/')), qPrintable(base));
            QVERIFY2(!QUrl(base).host().isEmpty(), qPrintable(base));
        }
    }
};

QTEST_GUILESS_MAIN(TestLinks)
#include "tst_links.moc"
