// Memory stays flat with use: reading after reading in one process, each
// window drawn and closed again, the process's resident memory levels off
// once the first readings have warmed up what is kept for the whole run.

#include "tests/ui/UiTestSupport.h"

#include <QFile>
#include <QPushButton>
#include <QtTest>

using namespace UiTest;

namespace {

// The process's resident memory in KiB, or -1 where it cannot be read.
qint64 residentKiB()
{
    // A file of the kernel's: it tells no size, so it is read to its end.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').constFirst().toLongLong();
    }
    return -1;
}

} // namespace

class TestMemory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
#ifndef Q_OS_LINUX
        QSKIP("resident memory is read from /proc/self/status");
#endif
#if defined(__SANITIZE_ADDRESS__)
        // Freed memory waits in the sanitizer's quarantine instead of being
        // reused, so resident memory says nothing about the program's own.
        QSKIP("built with AddressSanitizer");
#endif
        seams.install();
        frmMain::setPauseHook([](int) {});
        Program::StartProgram(); // as the program starts, with what it sets up
    }
    void cleanupTestCase()
    {
        frmMain::setPauseHook({});
        seams.uninstall();
    }

    void flatOverManyReadings();

private:
    UiSeams seams;
};

void TestMemory::flatOverManyReadings()
{
    constexpr int Readings = 200;
    constexpr int Measured = 150; // the last ones
    constexpr qint64 BoundKiB = 2 * 1024;

    qint64 before = -1;
    for (int n = 1; n <= Readings; ++n) {
        // Every pair of halves in turn, so each picture and meaning is shown.
        const int first = (n - 1) % 7, second = ((n - 1) / 7) % 7;
        frmDisplay *display = readingOf(first, second);
        QVERIFY2(visible(display), qPrintable(QStringLiteral("reading %1").arg(n)));
        QVERIFY(QTest::qWaitForWindowExposed(display));
        QCoreApplication::processEvents(); // drawn, as the user sees it

        QTest::mouseClick(control<QPushButton>(display, "cmdOK"), Qt::LeftButton);
        flushDeletes();
        QVERIFY(!Program::loadedDisplay());
        QVERIFY(visible(Program::loadedMain()));
        QCoreApplication::processEvents();

        if (n == Readings - Measured)
            before = residentKiB();
    }
    const qint64 after = residentKiB();
    QVERIFY(before > 0 && after > 0);
    qInfo("resident memory %lld KiB after reading %d, %lld KiB after reading %d", before, Readings - Measured, after,
          Readings);
    QVERIFY2(after - before < BoundKiB, qPrintable(QStringLiteral("resident memory grew by %1 KiB over the last %2 "
                                                                  "readings (%3 KiB to %4 KiB)")
                                                       .arg(after - before)
                                                       .arg(Measured)
                                                       .arg(before)
                                                       .arg(after)));
}

QTEST_MAIN(TestMemory)
#include "tst_memory.moc"
