// SPDX-License-Identifier: MIT
// The refer-a-friend inputs that show their own prompt, on the closing
// window's real fields; the prompt rules on their own are tested with the
// other refer-a-friend rules.

#include "tests/ui/UiTestSupport.h"
#include "ui/PromptField.h"
#include "ui/frmNagScreen2.h"
#include "web/modTellAFriend.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QtTest>

namespace {

// The message field's starting text ends with a CR LF pair, unlike the other fields' prompts,
// because shown() reports editor line breaks in that form.
const QString MessageInitial = QStringLiteral("Your Message\r\n");

// The text of a field as the user sees it; line breaks as CR LF.
QString shown(QWidget *field)
{
    // QPlainTextEdit keeps line breaks as '\n'. Each one becomes "\r\n" so that comparisons use
    // the same form as MessageInitial and the data rows. Every field that is not a QPlainTextEdit
    // is read as a QLineEdit.
    if (auto *edit = qobject_cast<QPlainTextEdit *>(field))
        return edit->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return qobject_cast<QLineEdit *>(field)->text();
}

void setShown(QWidget *field, const QString &text)
{
    // Works on a copy because QString::replace changes its string in place. The CR LF pairs are
    // turned back into the editor's own '\n' before the text is set. Setting text this way sends
    // no key events, so the typed-character checks do not see it.
    if (auto *edit = qobject_cast<QPlainTextEdit *>(field))
        edit->setPlainText(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    else
        qobject_cast<QLineEdit *>(field)->setText(text);
}

// Puts the text cursor before the character at `position`.
void putCursor(QWidget *field, int position)
{
    if (auto *edit = qobject_cast<QPlainTextEdit *>(field)) {
        // textCursor() hands back a copy, so the moved cursor only takes effect once it is set
        // back on the editor.
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(position);
        edit->setTextCursor(cursor);
    } else {
        // For a QLineEdit the position counts UTF-16 units, so a cursor placed at maxLength - 1
        // leaves exactly one unit of room.
        qobject_cast<QLineEdit *>(field)->setCursorPosition(position);
    }
}

} // namespace

using namespace UiTest;

// Drives the closing window's real input fields through focus, key, input-method and clipboard
// events. The seams are installed once for the whole run. They are reset after every test so that
// message boxes recorded by one row are not counted by the next.
class TestPromptFields : public QObject
{
    Q_OBJECT

    UiSeams seams;

private slots:
    void initTestCase() { seams.install(); }
    void cleanup() { seams.reset(); }

    void editorLineBreaks()
    {
        // Blocks are joined with CR LF. A trailing empty block therefore leaves a trailing line
        // break.
        QCOMPARE(PromptField::fromEditorBlocks({QStringLiteral("Your Message"), QString()}), MessageInitial);
        // A U+2028 line separator inside a block also comes out as CR LF, so "a", "b" and "c" end
        // up on three lines.
        QCOMPARE(PromptField::fromEditorBlocks({QStringLiteral("a\u2028b"), QStringLiteral("c")}),
                 QStringLiteral("a\r\nb\r\nc"));
        // A single empty block gives an empty string, not a line break.
        QCOMPARE(PromptField::fromEditorBlocks({QString()}), QString());
        QCOMPARE(PromptField::toEditorText(QStringLiteral("a\r\nb\r\n")), QStringLiteral("a\nb\n"));
    }

    // Each real field, entered and left by moving the focus between the
    // window's controls: enter, then the user leaves `typed` in it, leave,
    // enter again.
    void windowFields_data()
    {
        // Each row gives what the field shows at every step: before entering, after entering, what
        // the user leaves in it, after leaving, and after entering again.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("afterEnter");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("afterLeave");
        QTest::addColumn<QString>("afterReEnter");

        // Entering clears the prompt. Leaving it empty brings the prompt back, and entering again
        // clears it once more.
        QTest::newRow("txtName") << "txtName"
                                 << "Your Name"
                                 << ""
                                 << ""
                                 << "Your Name"
                                 << "";
        // Text made only of spaces counts as empty, so leaving the field puts the prompt back in
        // place of the three spaces.
        QTest::newRow("txtEmail spaces left") << "txtEmail"
                                              << "Your Email Address"
                                              << ""
                                              << "   "
                                              << "Your Email Address"
                                              << "";
        // The user's own text is kept exactly, trailing space included. It is not cleared when the
        // field is entered again.
        QTest::newRow("txtFriendName user text") << "txtFriendName"
                                                 << "Friend's Name"
                                                 << ""
                                                 << "Bob "
                                                 << "Bob "
                                                 << "Bob ";
        QTest::newRow("txtFriendEmail") << "txtFriendEmail"
                                        << "Friend's Email Address"
                                        << ""
                                        << ""
                                        << "Friend's Email Address"
                                        << "";
        // Entering the message field does not clear its initial text. The unchanged text also
        // survives leaving and re-entering.
        QTest::newRow("txtMessage initial not cleared")
            << "txtMessage" << MessageInitial << MessageInitial << MessageInitial << MessageInitial << MessageInitial;
        // An emptied message gets its prompt back without the trailing CR LF. Because that differs
        // from the initial text, re-entering clears it.
        QTest::newRow("txtMessage emptied") << "txtMessage" << MessageInitial << MessageInitial << ""
                                            << "Your Message"
                                            << "";
        // Whitespace that includes a line break is kept as typed in the message field, unlike
        // spaces alone in a single-line field.
        QTest::newRow("txtMessage spaces and a line break")
            << "txtMessage" << MessageInitial << MessageInitial << "  \r\n"
            << "  \r\n"
            << "  \r\n";
    }

    void windowFields()
    {
        QFETCH(QString, field);
        QFETCH(QString, initial);
        QFETCH(QString, afterEnter);
        QFETCH(QString, typed);
        QFETCH(QString, afterLeave);
        QFETCH(QString, afterReEnter);

        frmNagScreen2 *w = showActive(Program::nagForm());
        QVERIFY(w);
        auto *input = w->findChild<QWidget *>(field);
        auto *exit = w->findChild<QPushButton *>(QStringLiteral("cmdClose"));
        QVERIFY(input && exit);
        QCOMPARE(shown(input), initial);

        // A tab focus reason is a move between the window's own controls, so it enters the field.
        // Moving the focus to cmdClose the same way then leaves it.
        input->setFocus(Qt::TabFocusReason);
        QCOMPARE(shown(input), afterEnter);
        setShown(input, typed);
        exit->setFocus(Qt::TabFocusReason);
        QCOMPARE(shown(input), afterLeave);
        input->setFocus(Qt::MouseFocusReason);
        QCOMPARE(shown(input), afterReEnter);
    }

    // Only a focus move between the window's own controls leaves a field; a
    // popup or another window taking the focus for a while does not, and
    // the focus coming back to the same field does not enter it again.
    void focusReasons_data()
    {
        // The reason is kept as an int and cast back to Qt::FocusReason when each event is built.
        QTest::addColumn<int>("reason");
        QTest::addColumn<bool>("moves");

        QTest::newRow("tab") << int(Qt::TabFocusReason) << true;
        QTest::newRow("backtab") << int(Qt::BacktabFocusReason) << true;
        QTest::newRow("mouse") << int(Qt::MouseFocusReason) << true;
        QTest::newRow("shortcut") << int(Qt::ShortcutFocusReason) << true;
        QTest::newRow("other") << int(Qt::OtherFocusReason) << true;
        QTest::newRow("window activation") << int(Qt::ActiveWindowFocusReason) << false;
        QTest::newRow("popup") << int(Qt::PopupFocusReason) << false;
    }

    void focusReasons()
    {
        QFETCH(int, reason);
        QFETCH(bool, moves);

        // Events are sent straight to the field with sendEvent, so the window does not have to be
        // shown or active.
        frmNagScreen2 *w = Program::nagForm();
        auto *name = w->findChild<QLineEdit *>(QStringLiteral("txtName"));
        QVERIFY(name);
        // A tab-reason focus-in enters the field first, clearing "Your Name", so the focus-out
        // below has something to leave.
        QFocusEvent enter(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(name, &enter);
        QCOMPARE(name->text(), QString());

        QFocusEvent out(QEvent::FocusOut, Qt::FocusReason(reason));
        QApplication::sendEvent(name, &out);
        QCOMPARE(name->text(), moves ? QStringLiteral("Your Name") : QString());

        // The prompt text is written back so the second focus-in can be observed. A moving reason
        // clears it. Otherwise the field keeps it, even though it equals the prompt.
        name->setText(QStringLiteral("Your Name"));
        QFocusEvent back(QEvent::FocusIn, Qt::FocusReason(reason));
        QApplication::sendEvent(name, &back);
        QCOMPARE(name->text(), moves ? QString() : QStringLiteral("Your Name"));
    }

    // The same through real window activation: another window taking over
    // and giving back the focus neither leaves nor enters the field.
    void otherWindowTakingFocus()
    {
        frmNagScreen2 *w = showActive(Program::nagForm());
        QVERIFY(w);
        auto *name = w->findChild<QLineEdit *>(QStringLiteral("txtName"));
        name->setFocus(Qt::TabFocusReason);
        QCOMPARE(name->text(), QString());

        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(name->text(), QString());

        // Set to the prompt text so that a wrongly counted re-entry on activation would show up as
        // an empty field.
        name->setText(QStringLiteral("Your Name"));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCOMPARE(QApplication::focusWidget(), name);
        QCOMPARE(name->text(), QStringLiteral("Your Name"));
    }

    // A click on another field of the inactive window moves the focus there
    // as the window is activated: the first field is left, the second entered.
    void clickIntoInactiveWindow()
    {
        frmNagScreen2 *w = showActive(Program::nagForm());
        QVERIFY(w);
        auto *name = w->findChild<QLineEdit *>(QStringLiteral("txtName"));
        auto *email = w->findChild<QLineEdit *>(QStringLiteral("txtEmail"));
        name->setFocus(Qt::TabFocusReason);
        QCOMPARE(name->text(), QString());

        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        // While the window is inactive, this only records the email field as the one to receive
        // focus. It is not entered yet, so it still shows its prompt.
        email->setFocus(Qt::MouseFocusReason);
        QCOMPARE(email->text(), QStringLiteral("Your Email Address"));

        // On activation the recorded focus lands on the email field with a mouse reason. The name
        // field is left and gets its prompt back, and the email field is entered and cleared.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCOMPARE(QApplication::focusWidget(), email);
        QCOMPARE(name->text(), QStringLiteral("Your Name"));
        QCOMPARE(email->text(), QString());
    }

    void spaceRefusedInEmailFields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("how");

        // Each email field is paired with each of the three ways a space can arrive.
        for (const char *field : {"txtEmail", "txtFriendEmail"}) {
            for (const char *how : {"space key", "shift space", "input method"})
                QTest::addRow("%s %s", field, how) << field << how;
        }
    }

    void spaceRefusedInEmailFields()
    {
        QFETCH(QString, field);
        QFETCH(QString, how);

        frmNagScreen2 *w = showActive(Program::nagForm());
        QVERIFY(w);
        auto *email = w->findChild<QLineEdit *>(field);
        QVERIFY(email);
        email->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(email, QStringLiteral("ab"));

        if (how == QLatin1String("space key")) {
            QTest::keyClick(email, Qt::Key_Space);
        } else if (how == QLatin1String("shift space")) {
            QTest::keyClick(email, Qt::Key_Space, Qt::ShiftModifier);
        } else {
            // An input-method commit inserts text with no key event at all, so the refusal must
            // also cover this route.
            QInputMethodEvent commit;
            commit.setCommitString(QStringLiteral(" "));
            QApplication::sendEvent(email, &commit);
        }
        // Typing goes on after the refusal. The space is dropped, so the text reads "abc", and
        // exactly one error box is recorded while the focus stays in the field.
        QTest::keyClicks(email, QStringLiteral("c"));

        QCOMPARE(email->text(), QStringLiteral("abc"));
        QCOMPARE(seams.messages.size(), size_t(1));
        const Dialogs::MessageInfo &box = seams.messages.front();
        QCOMPARE(box.text, QStringLiteral("Email Address Cannot Contain Space"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(box.title, QStringLiteral("VX Tessarion"));
        QCOMPARE(QApplication::focusWidget(), email);
    }

    void spaceAcceptedElsewhere_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");

        QTest::newRow("txtName") << "txtName"
                                 << "a b";
        QTest::newRow("txtFriendName") << "txtFriendName"
                                       << "a b";
        // Typed at the start of the message, before its own text.
        QTest::newRow("txtMessage") << "txtMessage"
                                    << "a bYour Message\r\n";
    }

    void spaceAcceptedElsewhere()
    {
        QFETCH(QString, field);
        QFETCH(QString, expected);

        frmNagScreen2 *w = showActive(Program::nagForm());
        QVERIFY(w);
        auto *input = w->findChild<QWidget *>(field);
        QVERIFY(input);
        input->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(input, QStringLiteral("a b"));
        QCOMPARE(shown(input), expected);
        QVERIFY(seams.messages.empty());
    }

    // Only typed characters are checked: pasted spaces go in.
    void pastedSpaceAccepted()
    {
        frmNagScreen2 *w = showActive(Program::nagForm());
        QVERIFY(w);
        auto *email = w->findChild<QLineEdit *>(QStringLiteral("txtEmail"));
        email->setFocus(Qt::TabFocusReason);
        // paste() inserts the clipboard text directly, with no key events, so the space check
        // never runs.
        QGuiApplication::clipboard()->setText(QStringLiteral("a b@c.d"));
        email->paste();
        QCOMPARE(email->text(), QStringLiteral("a b@c.d"));
        QVERIFY(seams.messages.empty());
    }

    // A field is cut between two characters, never inside one: an emoji
    // (two UTF-16 units) that would straddle the field's length is left out
    // whole, whether pasted at the end, pasted into the middle, or typed.
    void cutAtACharacter_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("how");

        const struct
        {
            const char *name;
            int maxLength;
        } fields[] = {{"txtName", modTellAFriend::NameMaxLength},
                      {"txtEmail", modTellAFriend::EmailMaxLength},
                      {"txtMessage", modTellAFriend::MessageMaxLength},
                      {"txtFriendName", modTellAFriend::NameMaxLength},
                      {"txtFriendEmail", modTellAFriend::EmailMaxLength}};
        for (const auto &f : fields) {
            for (const char *how : {"paste at the end", "paste in the middle", "typed"})
                QTest::addRow("%s, %s", f.name, how) << f.name << f.maxLength << how;
        }
    }

    void cutAtACharacter()
    {
        QFETCH(QString, field);
        QFETCH(int, maxLength);
        QFETCH(QString, how);

        frmNagScreen2 *w = showActive(Program::nagForm());
        QVERIFY(w);
        auto *input = w->findChild<QWidget *>(field);
        QVERIFY(input);
        input->setFocus(Qt::TabFocusReason);
        // One character that takes two UTF-16 units (a surrogate pair), so a cut after its first
        // unit would leave half a character.
        const QString dice = QString::fromUcs4(U"\U0001F3B2");
        // maxLength - 3 letters leave three units of room.
        const QString three(maxLength - 3, QLatin1Char('a'));
        QString expected;
        if (how == QLatin1String("typed")) {
            // One unit of room left when the input method commits the emoji.
            setShown(input, QString(maxLength - 1, QLatin1Char('a')));
            putCursor(input, maxLength - 1);
            QInputMethodEvent commit;
            commit.setCommitString(dice);
            QCoreApplication::sendEvent(input, &commit);
            // The emoji needs two units but only one is free, so it is dropped whole and no lone
            // high surrogate is kept.
            expected = QString(maxLength - 1, QLatin1Char('a'));
        } else if (how == QLatin1String("paste at the end")) {
            // Three units of room: the first emoji fits, the second would be split.
            setShown(input, three);
            putCursor(input, three.size());
            QGuiApplication::clipboard()->setText(dice + dice);
            QTest::keySequence(input, QKeySequence::Paste);
            // The first emoji takes two of the three free units. The second would need two but
            // only one is left, so the text ends one unit short of maxLength.
            expected = three + dice;
        } else {
            // Two units of room, between the 'a's and the 'b': "c" fits, the
            // emoji after it would be split.
            setShown(input, three + QLatin1Char('b'));
            putCursor(input, three.size());
            QGuiApplication::clipboard()->setText(QLatin1Char('c') + dice + dice);
            QTest::keySequence(input, QKeySequence::Paste);
            // The 'b' after the cursor stays in place. "c" uses one of the two free units, and the
            // emoji needing two is dropped, giving exactly maxLength units.
            expected = three + QStringLiteral("cb");
        }
        const QString text = shown(input);
        // Checked apart from the exact text, so that a stray half surrogate is reported with the
        // text's length.
        QVERIFY2(text.isValidUtf16(), qPrintable(QStringLiteral("half a character in %1 units").arg(text.size())));
        QCOMPARE(text, expected);
        QVERIFY(text.size() <= maxLength);
    }
};

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestPromptFields)
#include "tst_promptfields.moc"
