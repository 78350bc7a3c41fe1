// SPDX-License-Identifier: MIT
// The reading window: its layout, Back to the main window and the ways out
// to the closing window.

#include "tests/ui/Layouts.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/DominoPictures.h"
#include "web/modHelp.h"

#include <QApplication>
#include <QClipboard>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace UiTest;

class TestReadingWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { seams.install(); }
    void init()
    {
        frmMain::setPauseForTests([](int) {});
    }
    void cleanup()
    {
        frmMain::setPauseForTests({});
        seams.reset();
        flushDeletes();
    }
    void cleanupTestCase() { seams.uninstall(); }

    void layoutAndFirstContent();
    void back_data();
    void back();
    void exit_data();
    void exit();
    void coBrandOfferInFront();
    void copyReading_data();
    void copyReading();
    void copySelection();
    void everyReadingShowsWhole_data();
    void everyReadingShowsWhole();

private:
    UiSeams seams;
};

void TestReadingWindow::layoutAndFirstContent()
{
    frmDisplay *display = Program::displayForm();
    display->show();
    QVERIFY(QTest::qWaitForWindowExposed(display));

    const QStringList faults = Layouts::misplaced(display, Layouts::Display);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    QCOMPARE(display->size(), Layouts::Display.clientSize() + QSize(0, display->menuBar()->height()));
    QCOMPARE(display->minimumSize(), display->maximumSize());
    QVERIFY(control<QPushButton>(display, "cmdExit")->isDefault());

    // What it holds before the main window fills it.
    const DominoPictures pictures;
    QCOMPARE(control<QLabel>(display, "picDominoOne")->pixmap().toImage(), pictures.picture(5).toImage());
    QCOMPARE(control<QLabel>(display, "picDominoTwo")->pixmap().toImage(), pictures.picture(6).toImage());
    QCOMPARE(control<QLabel>(display, "lblDominoNumber")->text(), QStringLiteral("lblDominoNumber"));
    QCOMPARE(control<QLabel>(display, "lblDominoMassage")->text(), QStringLiteral("Result"));
    QVERIFY(!action(display, "mkmoney")->isEnabled());
}

void TestReadingWindow::back_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Back button") << "cmdOK";
    QTest::newRow("File Back") << "mnuFileBack";
    QTest::newRow("Enter as the window opens") << "Enter";
    // A click on the reading, or a selection dragged across it, leaves the
    // focus on Back: Enter still goes Back.
    QTest::newRow("Enter after a click on the pair") << "click lblDominoNumber";
    QTest::newRow("Enter after a click on the meaning") << "click lblDominoMassage";
    QTest::newRow("Enter after selecting in the meaning") << "drag lblDominoMassage";
    QTest::newRow("Enter after a click on a half") << "click picDominoOne";
}

void TestReadingWindow::back()
{
    QFETCH(QString, how);

    QPointer<frmDisplay> first = readingOf(0, 4);
    QVERIFY(first);
    QVERIFY(QTest::qWaitForWindowExposed(first));
    if (how == QLatin1String("cmdOK"))
        QTest::mouseClick(control(first, "cmdOK"), Qt::LeftButton);
    else if (how == QLatin1String("mnuFileBack"))
        action(first, "mnuFileBack")->trigger();
    else if (how == QLatin1String("Enter"))
        keyThroughWindow(first, Qt::Key_Return);
    else {
        QWidget *target = control(first, how.section(QLatin1Char(' '), 1).toLatin1().constData());
        if (how.startsWith(QLatin1String("drag"))) {
            QTest::mousePress(target, Qt::LeftButton, {}, QPoint(2, 4));
            QMouseEvent move(QEvent::MouseMove, QPointF(target->width() / 2, 8),
                             target->mapToGlobal(QPointF(target->width() / 2, 8)), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(target, &move);
            QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(target->width() / 2, 8));
            QVERIFY(static_cast<QLabel *>(target)->hasSelectedText());
        } else {
            QTest::mouseClick(target, Qt::LeftButton);
        }
        QCOMPARE(QApplication::focusWidget(), control(first, "cmdOK"));
        keyThroughWindow(first, Qt::Key_Return);
    }
    flushDeletes();

    // The main window is back in its Ready look; the closing window is
    // loaded but hidden.
    frmMain *main = Program::loadedMain();
    QVERIFY(!first);
    QVERIFY(!Program::loadedDisplay());
    QVERIFY(visible(main));
    QVERIFY(control(main, "picProceed")->isVisible());
    QVERIFY(control(main, "lblClickMessage")->isVisible());
    QVERIFY(!control(main, "picMessage")->isVisible());
    QVERIFY(Program::loadedNag());
    QVERIFY(!Program::loadedNag()->isVisible());
    QVERIFY(seams.exitStatuses.isEmpty());

    // The next reading fills a new window; nothing of the first remains.
    frmDisplay *second = readingOf(5, 3);
    QVERIFY(visible(second));
    QCOMPARE(control<QLabel>(second, "lblDominoNumber")->text(), QStringLiteral("5-3"));
    QCOMPARE(control<QLabel>(second, "picDominoOne")->pixmap().cacheKey(), main->IMGDomino.picture(5).cacheKey());
}

void TestReadingWindow::exit_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Exit button") << "cmdExit";
    QTest::newRow("File Exit") << "mnuExit";
    QTest::newRow("close box") << "close";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("Escape on the Exit button") << "Escape on cmdExit";
    QTest::newRow("Enter on the Exit button") << "Enter on cmdExit";
    QTest::newRow("Enter, no button focused") << "Enter, no focus";
}

void TestReadingWindow::exit()
{
    QFETCH(QString, how);

    QPointer<frmDisplay> display = readingOf(2, 6);
    QVERIFY(display);
    QVERIFY(QTest::qWaitForWindowExposed(display));
    if (how == QLatin1String("cmdExit")) {
        QTest::mouseClick(control(display, "cmdExit"), Qt::LeftButton);
    } else if (how == QLatin1String("mnuExit")) {
        action(display, "mnuExit")->trigger();
    } else if (how == QLatin1String("close")) {
        display->close();
    } else if (how == QLatin1String("Escape")) {
        keyThroughWindow(display, Qt::Key_Escape);
    } else if (how.endsWith(QLatin1String("on cmdExit"))) {
        control(display, "cmdExit")->setFocus();
        keyThroughWindow(display, how.startsWith(QLatin1String("Enter")) ? Qt::Key_Return : Qt::Key_Escape);
    } else {
        control(display, "cmdOK")->clearFocus();
        keyThroughWindow(display, Qt::Key_Enter);
    }
    flushDeletes();

    // The closing window is the only one shown; the main window stays
    // loaded but hidden.
    QVERIFY(!display);
    QVERIFY(!Program::loadedDisplay());
    QVERIFY(visible(Program::loadedNag()));
    QVERIFY(Program::loadedMain());
    QVERIFY(!Program::loadedMain()->isVisible());
}

void TestReadingWindow::coBrandOfferInFront()
{
    frmDisplay *display = readingOf(1, 1);
    QVERIFY(QTest::qWaitForWindowExposed(display));
    QWidget *fullBrand = control(display, "lblFullBrand");
    clickWindowAt(display, fullBrand->mapTo(display, fullBrand->rect().center()));
    QCOMPARE(seams.openedUrls, QStringList{modHelp::coBrandPageAddress()});
}

void TestReadingWindow::copyReading_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("Back focused, as the window opens") << "cmdOK";
    QTest::newRow("Exit focused") << "cmdExit";
    QTest::newRow("meaning clicked, nothing selected") << "lblDominoMassage";
    QTest::newRow("pair clicked, nothing selected") << "lblDominoNumber";
}

// Ctrl+C puts the pair, a line break and the meaning as stored, trailing
// spaces and all, on the clipboard as plain text.
void TestReadingWindow::copyReading()
{
    QFETCH(QString, focus);

    frmDisplay *display = showActive(readingOf(0, 4));
    QVERIFY(display);
    QWidget *focused = control(display, focus.toLatin1().constData());
    if (focus.startsWith(QLatin1String("lbl"))) {
        // A click on the reading leaves the focus on Back.
        QTest::mouseClick(focused, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), control(display, "cmdOK"));
    } else {
        focused->setFocus();
        QCOMPARE(QApplication::focusWidget(), focused);
    }

    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // Meanings as stored end in spaces; one is made up here to see them kept.
    display->showReading({0, 4, QStringLiteral("Trust your first thought.  ")}, DominoPictures());
    QTest::keySequence(display->windowHandle(), QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Blank-4\nTrust your first thought.  "));
    QVERIFY(visible(display)); // nothing else happens
}

// A part selected with the mouse is what Ctrl+C and the label's own context
// menu copy.
void TestReadingWindow::copySelection()
{
    frmDisplay *display = showActive(readingOf(3, 5));
    QVERIFY(display);
    auto *meaning = control<QLabel>(display, "lblDominoMassage");
    QVERIFY(meaning->textInteractionFlags() & Qt::TextSelectableByMouse);
    QVERIFY(control<QLabel>(display, "lblDominoNumber")->textInteractionFlags() & Qt::TextSelectableByMouse);
    QTest::mouseClick(meaning, Qt::LeftButton);
    meaning->setSelection(0, 12);
    QCOMPARE(meaning->selectedText(), meaning->text().left(12));
    QTest::keySequence(display->windowHandle(), QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), meaning->text().left(12));

    // The context menu: Copy takes the selection, or the whole text when
    // nothing is selected; Select All selects it all.
    QCOMPARE(meaning->contextMenuPolicy(), Qt::ActionsContextMenu);
    const auto entry = [meaning](const char *caption) {
        for (QAction *a : meaning->actions()) {
            if (a->text() == QLatin1String(caption))
                return a;
        }
        return static_cast<QAction *>(nullptr);
    };
    QVERIFY(entry("&Copy") && entry("Select &All"));
    QGuiApplication::clipboard()->clear();
    entry("&Copy")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), meaning->text().left(12));
    entry("Select &All")->trigger();
    QCOMPARE(meaning->selectedText(), meaning->text());
    meaning->setSelection(0, 0);
    entry("&Copy")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), meaning->text());
}

void TestReadingWindow::everyReadingShowsWhole_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    for (int first = 0; first <= 6; ++first) {
        for (int second = 0; second <= 6; ++second)
            QTest::addRow("%d-%d", first, second) << first << second;
    }
}

// Each reading, its pair and its meaning, shows whole in the window's boxes,
// in whatever font the desktop puts in place of the one asked for.
void TestReadingWindow::everyReadingShowsWhole()
{
    QFETCH(int, first);
    QFETCH(int, second);

    frmDisplay *display = readingOf(first, second);
    QVERIFY(QTest::qWaitForWindowExposed(display));
    const QStringList faults = Layouts::cutOff(display);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

QTEST_MAIN(TestReadingWindow)
#include "tst_frmDisplay.moc"
