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
    // What grew by how much over the measured readings, within its bound.
    const auto levelsOff = [](const char *what, qint64 before, qint64 after, qint64 bound) {
        qInfo("%s %lld KiB after reading %d, %lld KiB after reading %d", what, before, Readings - Measured, after,
              Readings);
        QVERIFY2(after - before < bound,
                 qPrintable(QStringLiteral("%1 grew by %2 KiB over the last %3 readings (%4 KiB to %5 KiB)")
                                .arg(QLatin1String(what))
                                .arg(after - before)
                                .arg(Measured)
                                .arg(before)
                                .arg(after)));
    };
    levelsOff("resident memory", residentBefore, residentAfter, ResidentBoundKiB);
    if (QTest::currentTestFailed() || heapBefore < 0)
        return;
    levelsOff("the heap in use", heapBefore, heapAfter, HeapBoundKiB);
}

QTEST_MAIN(TestMemory)
#include "tst_memory.moc"
