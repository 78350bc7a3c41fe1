// SPDX-License-Identifier: MIT
// The main window: its layout, the reading sequence, the offer-link choice
// and the pause.

#include "engine/modTessarion.h"
#include "tests/ui/Layouts.h"
#include "tests/ui/UiTestSupport.h"
#include "web/modHelp.h"

#include <QElapsedTimer>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <cmath>

using namespace UiTest;

// Drives the main window through the shared UI seams. In each test, init swaps the real pause for
// a recorder that appends the asked-for seconds to pauses. cleanup puts the real pause back,
// empties that record, resets the seams and runs pending deletions. The tests cover the fixed-size
// layout and the seven domino pictures. They check that a reading hides the main window and fills
// a reading window with the right halves, pair text and stored meaning. They also cover the offer
// link that fed random draws put in front, and how the real pause keeps serving events and ends
// early when the program closes.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { seams.install(); }
    void init()
    {
        // Records instead of waiting, so a reading runs at once and the length it asked for can be
        // checked; reading expects exactly one entry, 3.
        frmMain::setPauseForTests([this](int seconds) { pauses << seconds; });
    }
    void cleanup()
    {
        // An empty function brings back the real wait, which pauseKeepsHandlingEvents and
        // closedDuringPause also ask for themselves.
        frmMain::setPauseForTests({});
        pauses.clear();
        seams.reset();
        // Runs pending deferred deletions, so windows closed in this test are gone before the next
        // one fetches its own.
        flushDeletes();
    }
    void cleanupTestCase() { seams.uninstall(); }

    void layout();
    void dominoPictures();
    void reading_data();
    void reading();
    void waitingLook();
    void visibleOffer_data();
    void visibleOffer();
    void pauseKeepsHandlingEvents();
    void closedDuringPause_data();
    void closedDuringPause();

private:
    UiSeams seams;
    QList<int> pauses;
};

void TestMainWindow::layout()
{
    frmMain *main = Program::mainForm();
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));

    // The client area below the menu bar has the given size; the window is
    // exactly that plus the menu bar, and cannot be resized.
    const QStringList faults = Layouts::misplaced(main, Layouts::Main) + Layouts::cutOff(main);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    // The client area starts right under the menu bar, so the window size below is the client size
    // plus exactly the menu bar's height.
    QCOMPARE(main->centralWidget()->y(), main->menuBar()->height());
    QCOMPARE(main->size(), Layouts::Main.clientSize() + QSize(0, main->menuBar()->height()));
    // Equal minimum and maximum sizes are how the fixed size is checked.
    QCOMPARE(main->minimumSize(), main->maximumSize());
    QVERIFY(!(main->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(main->windowTitle(), QStringLiteral("VX Tessarion v1.25"));

    // The Ready look, and the disabled menu entry still shown.
    QVERIFY(control(main, "picProceed")->isVisible());
    QVERIFY(control(main, "lblClickMessage")->isVisible());
    QVERIFY(!control(main, "picMessage")->isVisible());
    QVERIFY(action(main, "mkmoney")->isVisible());
    QVERIFY(!action(main, "mkmoney")->isEnabled());
}

void TestMainWindow::dominoPictures()
{
    const DominoPictures &list = Program::mainForm()->IMGDomino;
    // Numbers 0 and 8 lie outside the list and must give null pixmaps; each of 1 to 7 must give a
    // distinct 78 by 56 picture.
    QVERIFY(list.picture(0).isNull());
    QVERIFY(list.picture(8).isNull());
    QList<QImage> seen;
    for (int number = 1; number <= 7; ++number) {
        const QPixmap picture = list.picture(number);
        QVERIFY2(!picture.isNull(), qPrintable(QString::number(number)));
        QCOMPARE(picture.deviceIndependentSize().toSize(), QSize(78, 56));
        QVERIFY2(!seen.contains(picture.toImage()), "each picture differs from the others");
        seen << picture.toImage();
    }
}

void TestMainWindow::reading_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("firstPicture");
    QTest::addColumn<int>("secondPicture");
    QTest::addColumn<QString>("pair");

    // A 0 half shows picture 7 and reads Blank: 0-4 gives pictures 7 and 4 and the text Blank-4.
    QTest::newRow("blank first") << 0 << 4 << 7 << 4 << "Blank-4";
    QTest::newRow("blank second") << 6 << 0 << 6 << 7 << "6-Blank";
    QTest::newRow("double blank") << 0 << 0 << 7 << 7 << "Blank-Blank";
    QTest::newRow("no blank") << 3 << 5 << 3 << 5 << "3-5";
    QTest::newRow("double six") << 6 << 6 << 6 << 6 << "6-6";
}

void TestMainWindow::reading()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, firstPicture);
    QFETCH(int, secondPicture);
    QFETCH(QString, pair);

    frmMain *main = Program::mainForm();
    frmDisplay *display = readingOf(first, second);

    // One reading asks for exactly one pause, of three seconds, through the recorder set in init.
    QCOMPARE(pauses, QList<int>{3});
    QVERIFY(display);
    QVERIFY(display->isVisible());
    QVERIFY(!main->isVisible());
    QVERIFY(Program::loadedNag() && !Program::loadedNag()->isVisible());

    const auto *one = control<QLabel>(display, "picDominoOne");
    const auto *two = control<QLabel>(display, "picDominoTwo");
    QVERIFY(!one->pixmap().isNull() && !two->pixmap().isNull());
    // Matching cacheKey values tie each half to the pixmap held in the main window's picture list.
    QCOMPARE(one->pixmap().cacheKey(), main->IMGDomino.picture(firstPicture).cacheKey());
    QCOMPARE(two->pixmap().cacheKey(), main->IMGDomino.picture(secondPicture).cacheKey());
    QCOMPARE(control<QLabel>(display, "lblDominoNumber")->text(), pair);

    // The meaning is looked up with the raw numbers, so 0-4 uses the key 0-4 although the window
    // shows Blank-4.
    const std::string key = std::to_string(first) + '-' + std::to_string(second);
    const std::string_view *meaning = modTessarion::findMeaning(key);
    QVERIFY(meaning);
    QCOMPARE(control<QLabel>(display, "lblDominoMassage")->text(),
             QString::fromUtf8(meaning->data(), qsizetype(meaning->size())));
}

void TestMainWindow::waitingLook()
{
    // While the pause runs, the window shows "Please Wait" in place of the
    // picture and its prompt.
    frmMain *main = Program::mainForm();
    // Each flag starts opposite to what is expected, so the checks fail if the pause hook never
    // runs.
    bool proceedShown = true, messageShown = false, promptShown = true;
    frmMain::setPauseForTests([&](int) {
        proceedShown = control(main, "picProceed")->isVisible();
        messageShown = control(main, "picMessage")->isVisible();
        promptShown = control(main, "lblClickMessage")->isVisible();
    });
    readingOf(2, 2);
    QVERIFY(!proceedShown);
    QVERIFY(messageShown);
    QVERIFY(!promptShown);
}

void TestMainWindow::visibleOffer_data()
{
    QTest::addColumn<QList<float>>("draws"); // one CoBrand_Randomize per value
    QTest::addColumn<QString>("page");

    const QString co = modHelp::coBrandPageAddress();
    const QString full = modHelp::fullBrandPageAddress();
    // Each value is consumed by one CoBrand_Randomize call. By these rows, 0.0 and 0.7 put the
    // co-brand link in front, 0.25 and 0.5 the full-brand link, and 0.99 leaves the order as it
    // was.
    QTest::newRow("no choice: as built") << QList<float>{} << full;
    QTest::newRow("co-brand chosen") << QList<float>{0.0f} << co;
    QTest::newRow("full brand chosen") << QList<float>{0.25f} << full;
    QTest::newRow("full brand after co-brand") << QList<float>{0.0f, 0.5f} << full;
    QTest::newRow("7 keeps the order as built") << QList<float>{0.99f} << full;
    QTest::newRow("7 keeps co-brand in front") << QList<float>{0.7f, 0.99f} << co;
}

void TestMainWindow::visibleOffer()
{
    QFETCH(QList<float>, draws);
    QFETCH(QString, page);

    frmMain *main = Program::mainForm();
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    // The draws are queued before the calls, so each CoBrand_Randomize takes the next one in
    // order.
    UiSeams::feedRandom(std::deque<float>(draws.begin(), draws.end()));
    for (qsizetype i = 0; i < draws.size(); ++i)
        main->CoBrand_Randomize();

    // Only the link in front can be seen and clicked in the shared rectangle.
    QWidget *cobrand = control(main, "lblCobrand");
    // A click at the shared centre lands on whichever link is on top, so exactly one address, the
    // expected one, may be opened.
    const QPoint centre = cobrand->mapTo(main, cobrand->rect().center());
    clickWindowAt(main, centre);
    QCOMPARE(seams.openedUrls, QStringList{page});
}

void TestMainWindow::pauseKeepsHandlingEvents()
{
    // Undoes init's recorder so Pause(1) really waits.
    frmMain::setPauseForTests({});
    frmMain *main = Program::mainForm();
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));

    // A repaint asked for during the wait, and a link clicked, are handled
    // before it ends.
    int paints = 0;
    struct PaintCounter : QObject
    {
        int *count;
        explicit PaintCounter(int *c) : count(c) {}
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                ++*count;
            // Returning false lets each paint reach the label; the filter only counts.
            return false;
        }
    } counter(&paints);
    QWidget *prompt = control(main, "Label4");
    prompt->installEventFilter(&counter);
    // Fires 200 ms into the one-second wait. paints is zeroed there so only paints during the wait
    // count, and the click on Label61 must open the home page before Pause returns.
    QTimer::singleShot(200, main, [&] {
        paints = 0;
        prompt->update();
        clickThroughWindow(control(main, "Label61"));
    });

    QElapsedTimer clock;
    clock.start();
    const double cpuBefore = UiTest::processorSeconds();
    main->Pause(1);
    const double cpuSeconds = UiTest::processorSeconds() - cpuBefore;
    const qint64 elapsed = clock.elapsed();

    // 1000 ms is the second asked for; the 1800 ms ceiling leaves room for a slow event loop while
    // still catching a wait that ran far too long.
    QVERIFY2(elapsed >= 1000, qPrintable(QString::number(elapsed)));
    QVERIFY2(elapsed < 1800, qPrintable(QString::number(elapsed)));
    QVERIFY(paints > 0);
    QCOMPARE(seams.openedUrls, QStringList{modHelp::homePageAddress()});
    // Blocking, not spinning: a small share of the processor.
    QVERIFY2(cpuSeconds < 0.15, qPrintable(QString::number(cpuSeconds)));
}

void TestMainWindow::closedDuringPause_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("nagShown");
    QTest::newRow("close box") << "close" << true;
    QTest::newRow("File Exit") << "mnuExit" << true;
    QTest::newRow("program ends") << "end" << false;
}

void TestMainWindow::closedDuringPause()
{
    QFETCH(QString, how);
    QFETCH(bool, nagShown);

    frmMain::setPauseForTests({}); // the real three-second wait
    QPointer<frmMain> main = Program::mainForm();
    main->show();
    // Runs inside the wait that readingOf starts, while how and main are still in scope.
    QTimer::singleShot(200, [&] {
        if (how == QLatin1String("close"))
            main->close();
        else if (how == QLatin1String("mnuExit"))
            action(main, "mnuExit")->trigger();
        else
            Program::EndProgram();
        // Windows closed meanwhile may go at any moment of the wait; the
        // click that started the reading is still being handled.
        flushDeletes();
    });

    QElapsedTimer clock;
    clock.start();
    readingOf(1, 2);
    QVERIFY2(clock.elapsed() < 1500, "the wait ends as soon as the window closes");
    flushDeletes();

    // The reading was given up: no reading window, no main window.
    QVERIFY(!main);
    QVERIFY(!Program::loadedDisplay());
    QVERIFY(!Program::loadedMain());
    // Closing the window or File Exit leaves the closing window shown; EndProgram must not show
    // it.
    QCOMPARE(visible(Program::loadedNag()), nagShown);
}

// Builds a main function that creates the application and runs every private slot in turn.
QTEST_MAIN(TestMainWindow)
#include "tst_frmMain.moc"
