// SPDX-License-Identifier: MIT
// Memory stays flat with use: reading after reading in one process, each
// window drawn and closed again, the process's resident memory and the bytes
// it holds on its heap level off once the first readings have warmed up what
// is kept for the whole run.

#include "tests/ui/UiTestSupport.h"

#include <QFile>
#include <QPushButton>
#include <QtTest>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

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

// The bytes the program holds on its heap, in KiB, or -1 where the C library
// cannot tell. Unlike resident memory it moves by the byte, so a slow growth
// shows within a few hundred readings.
qint64 heapInUseKiB()
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 info = mallinfo2();
    return qint64((info.uordblks + info.hblkhd) / 1024);
#else
    return -1;
#endif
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
        frmMain::setPauseForTests([](int) {});
        Program::StartProgram(); // as the program starts, with what it sets up
    }
    void cleanupTestCase()
    {
        frmMain::setPauseForTests({});
        seams.uninstall();
    }

    void flatOverManyReadings();

private:
    UiSeams seams;
};

void TestMemory::flatOverManyReadings()
{
    // A reading window costs about a kilobyte that is never given back when
    // something keeps a little of each one: 500 readings show it clearly.
    constexpr int Readings = 700;
    constexpr int Measured = 500; // the last ones
    constexpr qint64 ResidentBoundKiB = 2 * 1024;
    constexpr qint64 HeapBoundKiB = 64;

    qint64 residentBefore = -1;
    qint64 heapBefore = -1;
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

        if (n == Readings - Measured) {
            residentBefore = residentKiB();
            heapBefore = heapInUseKiB();
        }
    }
    const qint64 residentAfter = residentKiB();
    const qint64 heapAfter = heapInUseKiB();
    QVERIFY(residentBefore > 0 && residentAfter > 0);
    qInfo("resident memory %lld KiB after reading %d, %lld KiB after reading %d", residentBefore, Readings - Measured,
          residentAfter, Readings);
    QVERIFY2(residentAfter - residentBefore < ResidentBoundKiB,
             qPrintable(QStringLiteral("resident memory grew by %1 KiB over the last %2 readings (%3 KiB to %4 KiB)")
                            .arg(residentAfter - residentBefore)
                            .arg(Measured)
                            .arg(residentBefore)
                            .arg(residentAfter)));
    if (heapBefore < 0)
        return;
    qInfo("heap in use %lld KiB after reading %d, %lld KiB after reading %d", heapBefore, Readings - Measured,
          heapAfter, Readings);
    QVERIFY2(heapAfter - heapBefore < HeapBoundKiB,
             qPrintable(QStringLiteral("the heap grew by %1 KiB over the last %2 readings (%3 KiB to %4 KiB)")
                            .arg(heapAfter - heapBefore)
                            .arg(Measured)
                            .arg(heapBefore)
                            .arg(heapAfter)));
}

QTEST_MAIN(TestMemory)
#include "tst_memory.moc"
