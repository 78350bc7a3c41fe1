// SPDX-License-Identifier: MIT
// The closing window: its controls, the support message it picks, its links,
// its keyboard order and the ways it ends the program.

#include "tests/ui/UiTestSupport.h"
#include "ui/SupportMessages.h"
#include "ui/Twips.h"
#include "ui/frmNagScreen2.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <cmath>

using namespace UiTest;

// Checks the closing window from Program::nagForm: its fixed white on-top frame, each control's
// twips geometry within its container, and its captions and colours. It also covers the support
// message picked from a random draw, the Tab order, the links opened through the seams, and the
// ways it ends the program with status 0. The seams record opened addresses, message boxes and
// exit statuses instead of acting on them. init replaces the main window's pause with a no-op so a
// reading opens at once; cleanup restores the pause and resets the seams. Random draws are fed
// ahead of time, so the message picked is known.
class TestNagScreen : public QObject
{
    Q_OBJECT

    UiSeams seams;

private slots:
    void initTestCase() { seams.install(); }
    void init()
    {
        // A no-op pause lets readingOf open a reading window without the three-second wait.
        frmMain::setPauseForTests([](int) {});
    }
    void cleanup()
    {
        frmMain::setPauseForTests({});
        // Clears the recorded addresses, messages and exit statuses, so each test compares from
        // empty.
        seams.reset();
    }

    void window()
    {
        frmNagScreen2 *w = Program::nagForm();
        QCOMPARE(w->windowTitle(), QStringLiteral("VX Tessarion v1.25"));
        // Sizes are given in twips and converted with the program's own helper, so the check
        // follows whatever scale that helper uses.
        QCOMPARE(w->size(), QSize(twips(11115), twips(4725)));
        QCOMPARE(w->minimumSize(), w->maximumSize());
        // On top and closable, with no minimize or maximize buttons, and shown without taking
        // activation by itself.
        QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(w->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(w->testAttribute(Qt::WA_ShowWithoutActivating));
        QCOMPARE(w->palette().color(QPalette::Window), QColor(Qt::white));
    }

    // Shown because the window that had the keyboard closed, the closing
    // window takes it, with the focus on Exit; shown in passing, as Back
    // closes the reading window and the main window comes back, it takes
    // nothing and leaves Exit focused for its next showing.
    void takesFocusWhenAnotherWindowCloses_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("main window closed") << "main";
        QTest::newRow("reading window closed") << "reading";
    }

    void takesFocusWhenAnotherWindowCloses()
    {
        QFETCH(QString, how);
        QWidget *closing = nullptr;
        if (how == QLatin1String("main")) {
            closing = showActive(Program::mainForm());
        } else {
            closing = showActive(readingOf(1, 2));
            // The closing window is hidden first, so the close below is what shows it.
            Program::nagForm()->hide();
        }
        QVERIFY(closing);
        closing->close();
        frmNagScreen2 *nag = Program::loadedNag();
        QVERIFY(visible(nag));
        // Activation comes through the window system, so it is polled rather than checked at once.
        QTRY_VERIFY(nag->isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), control(nag, "cmdClose"));
    }

    void backLeavesClosingWindowAlone()
    {
        frmDisplay *reading = showActive(readingOf(3, 4));
        QVERIFY(reading);
        Program::backToMain(reading);
        frmMain *main = Program::loadedMain();
        QVERIFY(visible(main));
        main->activateWindow();
        QTest::qWait(300); // the closing window's activation, had it been asked for
        QVERIFY(!Program::loadedNag()->isVisible());
        QVERIFY(main->isActiveWindow());
        // Shown later, its focus is on Exit.
        Program::loadedNag()->show();
        QCOMPARE(Program::loadedNag()->focusWidget(), control(Program::loadedNag(), "cmdClose"));
    }

    void layout_data()
    {
        // Each row names a control, the object name of its parent and its twips rectangle within
        // that parent.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("container");
        QTest::addColumn<QRect>("twipsGeometry");

        const QString window = QStringLiteral("frmNagScreen2");
        const QString refer = QStringLiteral("Frame1");
        const QString catalogue = QStringLiteral("Frame2");
        QTest::newRow("Picture1") << "Picture1" << window << QRect(360, 120, 540, 540);
        QTest::newRow("Label1") << "Label1" << window << QRect(1080, 240, 3990, 435);
        QTest::newRow("Label2") << "Label2" << window << QRect(120, 840, 6975, 1095);
        QTest::newRow("Check1") << "Check1" << window << QRect(30, 2040, 7185, 555);
        QTest::newRow("cmdClose") << "cmdClose" << window << QRect(6000, 2760, 1245, 375);
        QTest::newRow("refer-a-friend frame") << refer << window << QRect(120, 3240, 7065, 1455);
        QTest::newRow("txtName") << "txtName" << refer << QRect(85, 360, 3375, 285);
        QTest::newRow("txtEmail") << "txtEmail" << refer << QRect(3600, 360, 3375, 285);
        QTest::newRow("txtFriendName") << "txtFriendName" << refer << QRect(85, 720, 3375, 285);
        QTest::newRow("txtFriendEmail") << "txtFriendEmail" << refer << QRect(3600, 720, 3375, 285);
        QTest::newRow("cmdSubmit") << "cmdSubmit" << refer << QRect(1920, 1080, 3375, 285);
        // A y of 3600 lies far below Frame1's height of 1455, which messageFieldHidden relies on
        // to find the field never drawn.
        QTest::newRow("txtMessage") << "txtMessage" << refer << QRect(4800, 3600, 1815, 495);
        QTest::newRow("catalogue frame") << catalogue << window << QRect(7320, 120, 3735, 4575);
        QTest::newRow("Label3") << "Label3" << catalogue << QRect(120, 360, 3495, 3855);
        QTest::newRow("lblGoToHome") << "lblGoToHome" << catalogue << QRect(75, 4250, 3585, 210);
    }

    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QString, container);
        QFETCH(QRect, twipsGeometry);

        frmNagScreen2 *w = Program::nagForm();
        auto *control = w->findChild<QWidget *>(name);
        QVERIFY2(control, qPrintable(name));
        // The parent's object name pins which frame holds the control, since the geometry is
        // relative to it.
        QCOMPARE(control->parentWidget()->objectName(), container);
        QCOMPARE(control->geometry(),
                 twipsRect(twipsGeometry.x(), twipsGeometry.y(), twipsGeometry.width(), twipsGeometry.height()));
    }

    void captionsAndLook()
    {
        frmNagScreen2 *w = Program::nagForm();
        // Check1 is a push button made to look like a check box, so buttons are tried first and
        // anything else is read as a label.
        const auto text = [w](const char *name) {
            if (auto *b = w->findChild<QPushButton *>(QLatin1String(name)))
                return b->text();
            return w->findChild<QLabel *>(QLatin1String(name))->text();
        };
        QCOMPARE(text("Label1"), QStringLiteral("VX Tessarion v1.25"));
        QCOMPARE(text("Check1"), QStringLiteral("Click Here To Visit ") + modHelp::webHostName() + " Now");
        // The ampersand marks the mnemonic: E&xit gives Alt+X, used in closingEndsProgram, and
        // &Now gives Alt+N, used in altNSubmits.
        QCOMPARE(text("cmdClose"), QStringLiteral("E&xit"));
        QCOMPARE(text("cmdSubmit"), QStringLiteral("Refer A Friend &Now"));
        QCOMPARE(text("lblGoToHome"), QStringLiteral("Click Here To Visit Rivediz Avizorova"));
        // Each frame's title is a separate label named after its frame with Title added.
        QCOMPARE(text("Frame1Title"), QStringLiteral("Refer A Friend"));
        QCOMPARE(text("Frame2Title"), QStringLiteral("Download Rivediz Avizorova"));

        const QColor navy(0, 0, 128);
        for (const char *frame : {"Frame1", "Frame2"}) {
            auto *f = w->findChild<QWidget *>(QLatin1String(frame));
            QCOMPARE(f->palette().color(QPalette::Window), navy);
            QVERIFY(f->autoFillBackground());
            auto *title = w->findChild<QLabel *>(QLatin1String(frame) + QLatin1String("Title"));
            QCOMPARE(title->palette().color(QPalette::WindowText), QColor(Qt::white));
            QVERIFY(title->font().bold());
        }

        auto *check = w->findChild<QPushButton *>(QStringLiteral("Check1"));
        // A check box in look only: it is never left ticked.
        QVERIFY(!check->isChecked());
        QCOMPARE(check->palette().color(QPalette::ButtonText), QColor(0, 0, 192));
        QCOMPARE(check->cursor().shape(), Qt::PointingHandCursor);

        auto *link = w->findChild<QLabel *>(QStringLiteral("lblGoToHome"));
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(255, 255, 0));
        QVERIFY(link->font().underline() && link->font().bold());
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);

        auto *label3 = w->findChild<QLabel *>(QStringLiteral("Label3"));
        QCOMPARE(label3->palette().color(QPalette::WindowText), QColor(Qt::white));
        // Unfilled, Label3 shows the navy of Frame2, its container, behind its white text.
        QVERIFY(!label3->autoFillBackground());
    }

    // The catalogue paragraph: two paragraphs joined by a run of exactly 61
    // spaces, the typographic apostrophe, one trailing space.
    void catalogueParagraph()
    {
        auto *label3 = Program::nagForm()->findChild<QLabel *>(QStringLiteral("Label3"));
        QVERIFY(label3->wordWrap());
        // Plain text keeps the 61-space run and the typographic apostrophe exactly as stored.
        QCOMPARE(label3->textFormat(), Qt::PlainText);
        const QString text = label3->text();
        QVERIFY(text.startsWith(QStringLiteral("If you have enjoyed this software you will surely be interested")));
        QVERIFY(text.contains(QStringLiteral("become the world\u2019s largest resource of rivediz avizorova.")));
        const QString join = QStringLiteral("depending on their interests.") + QString(61, QLatin1Char(' '))
                             + QStringLiteral("All the programs in the Rivediz Avizorova suite");
        QVERIFY(text.contains(join));
        QVERIFY(text.endsWith(QStringLiteral("share your experience with your friends and family. ")));
        // That run is the only place with more than one space in a row.
        QStringList runs;
        // Collects every run of two or more spaces; the single trailing space does not match.
        for (const QRegularExpressionMatch &m : QRegularExpression(QStringLiteral(" {2,}")).globalMatch(text))
            runs << m.captured();
        QCOMPARE(runs, QStringList{QString(61, QLatin1Char(' '))});
    }

    void supportMessageTexts_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("expected");

        QTest::newRow("0") << 0
                           << "Rivediz Avizorova, such as this can be created and maintained only with your support. "
                              "The best way to support Ruvovuv Adeva is to visit s.example regularly and take part in "
                              "the discussions and other activities on the board.";
        QTest::newRow("1") << 1
                           << "Visit s.example regularly. Support s.example by taking part in the discussions and "
                              "other activities. These softwares cannot be supported and maintained, without you "
                              "regularly visiting s.example";
        QTest::newRow("2") << 2
                           << "s.example is a FREE online discussion forum for all things zenthar. To help s.example "
                              "develop and maintain this software visit ZentharBoard regularly.";
        QTest::newRow("3") << 3
                           << "s.example needs your help. All you need to do is visit s.example regularly and take "
                              "part in the various discussions and activites to help us maintain and develop more "
                              "Rivediz Avizorova.";
    }

    void supportMessageTexts()
    {
        QFETCH(int, index);
        QFETCH(QString, expected);
        // The site name passed in is the one each message is built with, so s.example in the rows
        // comes from this argument.
        QCOMPARE(SupportMessages::table(QStringLiteral("s.example"))[size_t(index)], expected);
    }

    void messageChoice_data()
    {
        QTest::addColumn<float>("r");
        QTest::addColumn<int>("index");

        // The rows pin each quarter boundary: a draw in [0, 0.25) gives 0, [0.25, 0.5) gives 1,
        // and so on; 0.5 gives 2 and the largest float below 1 gives 3.
        QTest::newRow("0") << 0.0f << 0;
        QTest::newRow("just below a quarter") << std::nextafter(0.25f, 0.0f) << 0;
        QTest::newRow("a quarter") << 0.25f << 1;
        QTest::newRow("just below a half") << std::nextafter(0.5f, 0.0f) << 1;
        QTest::newRow("a half") << 0.5f << 2;
        QTest::newRow("three quarters") << 0.75f << 3;
        QTest::newRow("largest below 1") << std::nextafter(1.0f, 0.0f) << 3;
    }

    void messageChoice()
    {
        QFETCH(float, r);
        QFETCH(int, index);
        QCOMPARE(SupportMessages::supportMessageIndex(r), index);
    }

    // Same rows, now checked through the window's Label2 instead of the index function.
    void windowShowsChosenMessage_data() { messageChoice_data(); }

    void windowShowsChosenMessage()
    {
        QFETCH(float, r);
        QFETCH(int, index);
        // Queued before the window is fetched, r is the draw the window's message choice is
        // expected to take; Label2 must then hold that entry, built with the site name from
        // modHelp.
        UiSeams::feedRandom({r});
        auto *label2 = Program::nagForm()->findChild<QLabel *>(QStringLiteral("Label2"));
        QCOMPARE(label2->text(), SupportMessages::table(modHelp::webSiteName())[size_t(index)]);
    }

    void tabOrder()
    {
        frmNagScreen2 *w = showActive(Program::nagForm());
        QVERIFY(w);
        // A shown closing window starts with Exit focused.
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdClose"));

        // The catalogue link comes after the form, then the focus wraps round.
        const QStringList expected = {"Check1",        "txtName",    "cmdSubmit",   "txtEmail", "txtFriendEmail",
                                      "txtFriendName", "txtMessage", "lblGoToHome", "cmdClose"};
        QStringList visited;
        // One Tab per expected name; the ninth Tab must land back on cmdClose, so the cycle has
        // exactly nine stops. The order is not the visual one: cmdSubmit comes between the name
        // and email fields.
        for (int i = 0; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, expected);
    }

    // The message field is reached by Tab but lies beyond its frame's edge,
    // so nothing of it is ever drawn.
    void messageFieldHidden()
    {
        frmNagScreen2 *w = showActive(Program::nagForm());
        QVERIFY(w);
        auto *message = w->findChild<QPlainTextEdit *>(QStringLiteral("txtMessage"));
        auto *frame = message->parentWidget();
        // No overlap with its frame's rectangle and an empty visible region show the field is
        // clipped away entirely.
        QVERIFY(!frame->rect().intersects(message->geometry()));
        QVERIFY(message->visibleRegion().isEmpty());
        QCOMPARE(message->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

        w->findChild<QWidget *>(QStringLiteral("txtFriendName"))->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), message);
        // Tab leaves the message field instead of going into its text.
        QTest::keyClick(message, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("lblGoToHome"));
        // The field's text is unchanged, so the Tab moved the focus instead of being typed in.
        QCOMPARE(message->toPlainText(), QStringLiteral("Your Message\n"));
    }

    void homePageCheckBox()
    {
        frmNagScreen2 *w = showActive(Program::nagForm());
        QVERIFY(w);
        auto *check = w->findChild<QPushButton *>(QStringLiteral("Check1"));
        QTest::mouseClick(check, Qt::LeftButton);
        QCOMPARE(seams.openedUrls, QStringList{modHelp::homePageAddress()});
        QVERIFY(!check->isChecked());
        // Each activation opens the home page once and leaves the box unticked, so a second click
        // is not an untick; three activations give three opens.
        QTest::mouseClick(check, Qt::LeftButton);
        QCOMPARE(seams.openedUrls, QStringList(2, modHelp::homePageAddress()));
        QVERIFY(!check->isChecked());
        // The space bar presses the focused check box like a click.
        QTest::keyClick(check, Qt::Key_Space);
        QCOMPARE(seams.openedUrls.size(), 3);
        QVERIFY(!check->isChecked());
    }

    void catalogueLink()
    {
        frmNagScreen2 *w = showActive(Program::nagForm());
        QVERIFY(w);
        QTest::mouseClick(w->findChild<QLabel *>(QStringLiteral("lblGoToHome")), Qt::LeftButton);
        QCOMPARE(seams.openedUrls, QStringList{modHelp::catalogPageAddress()});
    }

    void closingEndsProgram_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Exit button") << "click";
        QTest::newRow("Alt+X") << "alt+x";
        QTest::newRow("close box") << "close";
    }

    void closingEndsProgram()
    {
        QFETCH(QString, how);
        // The guarded pointer turns null once the window is deleted, which the checks below rely
        // on.
        QPointer<frmNagScreen2> w = showActive(Program::nagForm());
        QVERIFY(w);
        if (how == QLatin1String("click"))
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdClose")), Qt::LeftButton);
        else if (how == QLatin1String("alt+x"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::AltModifier);
        else
            w->close();
        // The exit and the deletion may come through the event loop, so both are polled; a single
        // status 0 must be recorded.
        QTRY_COMPARE(seams.exitStatuses, QList<int>{0});
        QTRY_VERIFY(!w);
        // Once deleted, the closing window is no longer reported as loaded.
        QVERIFY(!Program::loadedNag());
    }

    // Enter presses the focused button or check box, as Space does.
    void enterPressesFocusedButton_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        for (const char *button : {"cmdClose", "Check1", "cmdSubmit"}) {
            // The key is stored as an int and cast back to Qt::Key where it is sent.
            QTest::addRow("%s Return", button) << button << int(Qt::Key_Return);
            QTest::addRow("%s Enter", button) << button << int(Qt::Key_Enter);
        }
    }

    void enterPressesFocusedButton()
    {
        QFETCH(QString, button);
        QFETCH(int, key);
        QPointer<frmNagScreen2> w = showActive(Program::nagForm());
        QVERIFY(w);
        auto *b = w->findChild<QPushButton *>(button);
        b->setFocus(Qt::TabFocusReason);
        QTest::keyClick(b, Qt::Key(key));
        // Exit ends the program with 0. Check1 opens the home page, stays unticked and does not
        // exit. cmdSubmit with the form untouched only shows the email warning and opens nothing.
        if (button == QLatin1String("cmdClose")) {
            QCOMPARE(seams.exitStatuses, QList<int>{0});
        } else if (button == QLatin1String("Check1")) {
            QCOMPARE(seams.openedUrls, QStringList{modHelp::homePageAddress()});
            QVERIFY(!b->isChecked());
            QVERIFY(seams.exitStatuses.isEmpty());
        } else {
            QCOMPARE(seams.messages.size(), size_t(1));
            QCOMPARE(seams.messages.front().text, QStringLiteral("Please Enter Proper Email Address"));
            QVERIFY(seams.openedUrls.isEmpty());
        }
    }

    // Alt+N presses "Refer A Friend Now": with the form untouched, the first
    // check refuses it.
    void altNSubmits()
    {
        frmNagScreen2 *w = showActive(Program::nagForm());
        QVERIFY(w);
        // The keys go to whatever has focus, Exit as the window opens; the mnemonic still reaches
        // cmdSubmit.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
        // Polled, as the message box may be recorded after the key event returns.
        QTRY_COMPARE(seams.messages.size(), size_t(1));
        QCOMPARE(seams.messages.front().text, QStringLiteral("Please Enter Proper Email Address"));
        QVERIFY(seams.exitStatuses.isEmpty());
    }
};

// Builds a main function that creates the application and runs every private slot in turn.
QTEST_MAIN(TestNagScreen)
#include "tst_frmNagScreen2.moc"
