// SPDX-License-Identifier: MIT
// The About box: its layout and its modal life over the window that opens
// it.

#include "tests/ui/Layouts.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/frmAbout.h"
#include "web/modHelp.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>

using namespace UiTest;

namespace {

// The About box that `owner` opened: the program makes it the owner's child.
frmAbout *shownAbout(QWidget *owner) { return owner->findChild<frmAbout *>(QString(), Qt::FindDirectChildrenOnly); }

} // namespace

class TestAboutBox : public QObject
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
        delete about;
        seams.reset();
        flushDeletes();
    }
    void cleanupTestCase() { seams.uninstall(); }

    void layout();
    void modal_data();
    void modal();

private:
    UiSeams seams;
    QPointer<frmAbout> about;
};

void TestAboutBox::layout()
{
    QWidget *box = windowNamed(QStringLiteral("about"), about);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box));

    const QStringList faults = Layouts::misplaced(box, Layouts::About) + Layouts::cutOff(box);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    QCOMPARE(box->minimumSize(), box->maximumSize());
    QVERIFY(!(box->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(box->isModal());
    // The window that opens it deletes it; it must not delete itself.
    QVERIFY(!box->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(box->windowTitle(), QStringLiteral("VX Tessarion v1.25"));

    QVERIFY(control<QPushButton>(box, "cmdOK")->isDefault());
    QVERIFY(control(box, "Line2")->width() >= box->width());
    QCOMPARE(control<QLabel>(box, "picIcon")->pixmap().deviceIndependentSize().toSize(), QSize(32, 32));

    const QString description = control<QLabel>(box, "Label1")->text();
    QVERIFY(description.startsWith(QStringLiteral(
        "ZI Vava Zozorizoz is based on one of the oldest forms of divination with dominoes. This was first used by "
        "the Chinese to foretell the future. Use this software to gain an insight into your problems so that you can "
        "solve them better. ")));
    const QString lastSentence = description.section(QStringLiteral(". "), -1);
    QVERIFY2(lastSentence.contains(modHelp::webSiteName()), qPrintable(lastSentence));
}

void TestAboutBox::modal_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("how");

    QTest::newRow("main, Return") << "main"
                                  << "Return";
    QTest::newRow("main, Escape") << "main"
                                  << "Escape";
    QTest::newRow("main, close box") << "main"
                                     << "close";
    QTest::newRow("display, Enter") << "display"
                                    << "Enter";
    QTest::newRow("display, OK button") << "display"
                                        << "OK";
}

void TestAboutBox::modal()
{
    QFETCH(QString, owner);
    QFETCH(QString, how);

    QWidget *window = windowNamed(owner, about);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QWidget *ownerLink = control(window, "Label61");

    // Looked at, and closed, while the About box runs its own event loop.
    QPointer<frmAbout> shown;
    bool modal = false;
    bool okHasFocus = false;
    bool ownersChild = false;
    QStringList openedWhileShown;
    QTimer::singleShot(0, [&] {
        shown = shownAbout(window);
        if (!shown)
            return;
        modal = QApplication::activeModalWidget() == shown;
        // Its window is its owner's child for the window system too (the
        // transient parent, which Wayland's compositor needs).
        ownersChild = shown->windowHandle() && shown->windowHandle()->transientParent() == window->windowHandle();
        okHasFocus = shown->focusWidget() == control(shown, "cmdOK");
        clickThroughWindow(ownerLink); // refused: the About box is modal
        openedWhileShown = seams.openedUrls;
        // Keys go to the control with the focus, as the window would send
        // them. (Qt's offscreen platform on Windows never makes the box the
        // active widget window, so a key sent to the window stops there.)
        QWidget *focused = shown->focusWidget() ? shown->focusWidget() : shown.data();
        if (how == QLatin1String("Return"))
            QTest::keyClick(focused, Qt::Key_Return);
        else if (how == QLatin1String("Enter"))
            QTest::keyClick(focused, Qt::Key_Enter);
        else if (how == QLatin1String("Escape"))
            QTest::keyClick(focused, Qt::Key_Escape);
        else if (how == QLatin1String("OK"))
            QTest::mouseClick(control(shown, "cmdOK"), Qt::LeftButton);
        else
            shown->close();
    });
    // Never hang on a box that did not close.
    bool stuck = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [&] {
        stuck = true;
        if (frmAbout *open = shownAbout(window))
            open->close();
    });
    watchdog.start(5000);

    action(window, "mnuAbout")->trigger(); // returns once the box is closed
    watchdog.stop();

    QVERIFY2(!stuck, "the key or button closed the About box");
    QVERIFY2(openedWhileShown.isEmpty(), "the window below takes no input");
    QVERIFY(modal);
    QVERIFY(okHasFocus);
    QVERIFY(ownersChild);
    QVERIFY(!shown); // destroyed once closed
    QVERIFY(!QApplication::activeModalWidget());

    // Input reaches the window again; nothing else changed.
    QVERIFY(window->isVisible());
    clickThroughWindow(ownerLink);
    QCOMPARE(seams.openedUrls, QStringList{modHelp::homePageAddress()});
}

QTEST_MAIN(TestAboutBox)
#include "tst_frmAbout.moc"
