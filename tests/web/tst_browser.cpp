// SPDX-License-Identifier: MIT
// The real browser opener on a Unix desktop: which program it starts for an
// address, found as a desktop finds it, and that the program gets the address
// as one argument. Stand-in browsers record how they were started.

#include "tests/ScopedVariable.h"
#include "web/modHelp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A stand-in browser at `path` that writes its own name and then each
// argument on a line of `record`.
void writeRecorder(const QString &path, const QString &record)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile script(path);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n"
                 "printf '%s\\n' \"${0##*/}\" \"$@\" > \""
                 + QFile::encodeName(record) + ".part\"\n" + "/bin/mv \"" + QFile::encodeName(record) + ".part\" \""
                 + QFile::encodeName(record) + "\"\n");
    script.close();
    QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

} // namespace

class TestBrowser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
#if !defined(Q_OS_UNIX) || defined(Q_OS_MACOS)
        QSKIP("the desktop's opener is looked up this way on Unix desktops only");
#endif
        modHelp::setUrlOpenerForTests({});
    }

    // `programs` are the stand-ins made below the test folder (a path
    // relative to it); `path` the folders of PATH, relative likewise, before
    // the system's; `browser` the BROWSER variable, where "<dir>" stands for
    // the test folder. `started` is the stand-in expected to run, and
    // `arguments` what it gets ("<url>" for the address); an empty `started`
    // means that nothing is started.
    void opens_data()
    {
        QTest::addColumn<QStringList>("programs");
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QString>("browser");
        QTest::addColumn<QString>("started");
        QTest::addColumn<QStringList>("arguments");

        const QStringList url = {QStringLiteral("<url>")};
        QTest::newRow("xdg-open on PATH")
            << QStringList{"bin/xdg-open"} << QStringList{"bin"} << QString() << "xdg-open" << url;
        QTest::newRow("xdg-open in a folder whose name holds a space")
            << QStringList{"my bin/xdg-open"} << QStringList{"my bin"} << QString() << "xdg-open" << url;
        QTest::newRow("xdg-open comes before BROWSER")
            << QStringList{"bin/xdg-open", "bin/recorder"} << QStringList{"bin"} << "recorder %s"
            << "xdg-open" << url;
        QTest::newRow("BROWSER with %s") << QStringList{"bin/recorder"} << QStringList{"bin"} << "recorder %s"
                                         << "recorder" << url;
        QTest::newRow("BROWSER without %s gets the address last")
            << QStringList{"bin/recorder"} << QStringList{"bin"} << "recorder --new-window"
            << "recorder" << QStringList{"--new-window", "<url>"};
        QTest::newRow("BROWSER with %s inside an argument")
            << QStringList{"bin/recorder"} << QStringList{"bin"} << "recorder --url=%s --x"
            << "recorder" << QStringList{"--url=<url>", "--x"};
        QTest::newRow("BROWSER a path with a space")
            << QStringList{"opt/web browser/recorder"} << QStringList{} << "<dir>/opt/web browser/recorder"
            << "recorder" << url;
        QTest::newRow("BROWSER a path with a space, then arguments")
            << QStringList{"opt/web browser/recorder"} << QStringList{} << "<dir>/opt/web browser/recorder -a %s"
            << "recorder" << QStringList{"-a", "<url>"};
        QTest::newRow("BROWSER a quoted path with a space")
            << QStringList{"opt/web browser/recorder"} << QStringList{} << "\"<dir>/opt/web browser/recorder\" %s"
            << "recorder" << url;
        QTest::newRow("BROWSER program on a PATH folder with a space")
            << QStringList{"my bin/recorder"} << QStringList{"my bin"} << "recorder %s"
            << "recorder" << url;
        QTest::newRow("BROWSER list: the first that exists")
            << QStringList{"bin/recorder"} << QStringList{"bin"} << "not-there %s:recorder %s"
            << "recorder" << url;
        QTest::newRow("a folder named like the program is no program")
            << QStringList{"bin/recorder/x"} << QStringList{"bin"} << "recorder %s" << QString() << QStringList{};
    }

    void opens()
    {
        QFETCH(QStringList, programs);
        QFETCH(QStringList, path);
        QFETCH(QString, browser);
        QFETCH(QString, started);
        QFETCH(QStringList, arguments);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString record = dir.filePath(QStringLiteral("record"));
        for (const QString &program : programs)
            writeRecorder(dir.filePath(program), record);
        if (QTest::currentTestFailed())
            return;
        // Only the test's folders, so that no real browser is on the way.
        QStringList folders;
        for (const QString &folder : path)
            folders << dir.filePath(folder);
        if (folders.isEmpty())
            folders << dir.filePath(QStringLiteral("empty"));
        const ScopedVariable pathVariable("PATH", QFile::encodeName(folders.join(QLatin1Char(':'))));
        const ScopedVariable browserVariable(
            "BROWSER",
            browser.isNull() ? QByteArray() : QFile::encodeName(QString(browser).replace("<dir>", dir.path())));
        const ScopedVariable defaultBrowser("DEFAULT_BROWSER", QByteArray());

        const QString address = QStringLiteral("http://www.zentharboard.example/a?b=c%20d&e='f'");
        modHelp::OpenUrl(address);

        QStringList expected;
        if (!started.isEmpty()) {
            expected << started;
            for (const QString &argument : arguments)
                expected << QString(argument).replace(QLatin1String("<url>"), address);
        }
        QStringList recorded;
        QFile file(record);
        QDeadlineTimer deadline(started.isEmpty() ? 1000 : 10000);
        while (!deadline.hasExpired() && !file.exists())
            QTest::qWait(20);
        if (file.open(QIODevice::ReadOnly))
            recorded = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(recorded, expected);
    }
};

QTEST_MAIN(TestBrowser)
#include "tst_browser.moc"
