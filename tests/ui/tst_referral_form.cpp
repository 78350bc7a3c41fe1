// SPDX-License-Identifier: MIT
// The refer-a-friend form on the closing window, filled in and submitted as a
// user would; the request's rules on their own are tested with the other
// refer-a-friend rules.

#include "tests/ui/UiTestSupport.h"
#include "tests/web/ReferralRequest.h"
#include "ui/frmNagScreen2.h"
#include "web/modTellAFriend.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QtTest>

namespace {

// Marks the message field as left with the text it starts with.
const QString Untouched = QStringLiteral("<untouched>");
// The message field's starting text as formTexts reads it back. hostileText puts it in the message
// slot, so the expected form equals what the field shows without being typed into. fillForm turns
// the CR LF into a line feed, and the trailing empty block gives the CR LF back.
const QString MessageInitial = QStringLiteral("Your Message\r\n");
// These are the object names of the five inputs. Their order fixes every five-text list in this
// file: index i in a form row, in referralValues and in the `field` columns always refers to
// FieldNames[i].
const QStringList FieldNames = {"txtName", "txtEmail", "txtMessage", "txtFriendName", "txtFriendEmail"};

// The five fields' texts in the order above, line breaks as CR LF.
QStringList formTexts(frmNagScreen2 *w)
{
    QStringList texts;
    for (const QString &name : FieldNames) {
        // A field is looked up first as a multi-line editor and otherwise as a line edit, so both
        // kinds can be read through one list of names.
        if (auto *edit = w->findChild<QPlainTextEdit *>(name)) {
            // Block by block: toPlainText() would turn no-break spaces into spaces.
            QStringList blocks;
            // A document always has at least one block. An empty editor therefore gives "", and
            // text ending in a line break gives a trailing empty block. For example, "Hi\nthere\n"
            // yields blocks "Hi", "there" and "", which join to "Hi\r\nthere\r\n".
            for (QTextBlock b = edit->document()->begin(); b.isValid(); b = b.next())
                blocks << b.text();
            texts << blocks.join(QLatin1String("\r\n"));
        } else {
            texts << w->findChild<QLineEdit *>(name)->text();
        }
    }
    return texts;
}

// Writes texts[i] into field i, so `texts` needs at least five entries. The editor gets CR LF as a
// bare line feed, so formTexts reads back the same string. Untouched leaves the message at its
// starting text. Line edits get the text as it stands.
void fillForm(frmNagScreen2 *w, const QStringList &texts)
{
    for (qsizetype i = 0; i < FieldNames.size(); ++i) {
        if (auto *edit = w->findChild<QPlainTextEdit *>(FieldNames[i])) {
            if (texts[i] != Untouched)
                edit->setPlainText(QString(texts[i]).replace(QLatin1String("\r\n"), QLatin1String("\n")));
        } else {
            w->findChild<QLineEdit *>(FieldNames[i])->setText(texts[i]);
        }
    }
}

// The five values modTellAFriend recorded on the last submission, in FieldNames order, so they can
// be compared with the trimmed form texts.
QStringList referralValues()
{
    using namespace modTellAFriend;
    return {ReferrerName, ReferrerEmail, ReferralMessage, FriendName, FriendEmail};
}

// Applies trimSpaces to each text. The other refer-a-friend tests expect this to strip only
// ordinary spaces at the ends, keeping tabs, line breaks and no-break spaces.
QStringList trimmed(const QStringList &texts)
{
    QStringList out;
    for (const QString &t : texts)
        out << modTellAFriend::trimSpaces(t);
    return out;
}

// Text of about `length` characters mixing control characters, emoji,
// right-to-left runs, a NUL, combining marks and the query's separators.
QString wildText(qsizetype length)
{
    // The pieces are repeated in turn. Each one adds a kind of text a field must carry through
    // encoding: astral characters as surrogate pairs, bidirectional overrides, a combining accent,
    // C0 and DEL controls, and the query's own separators.
    const QString pieces[] = {
        QStringLiteral("Zo\u00EB "),
        QString::fromUcs4(U"\U0001F600\U0001F3B2"),
        QStringLiteral("\u05E9\u05DC\u05D5\u05DD "),
        QStringLiteral("\u0645\u0631\u062D\u0628\u0627 "),
        QStringLiteral("\u202Eevil\u202C"),
        QStringLiteral("e\u0301"),
        QString(QChar(0)),
        QStringLiteral("\t\x01\x1F\x7F"),
        QStringLiteral("\r\n"),
        QStringLiteral("&=#+%?/"),
        QStringLiteral("\uFEFF\u00A0\u674E "),
    };
    QString text;
    // Lengths count UTF-16 units, as QString::size does. For example, length 10 takes "Zoë " (4),
    // the two emoji (4) and the Hebrew piece (5), which makes 13, then truncates to 10, keeping
    // two Hebrew letters.
    for (size_t i = 0; text.size() < length; ++i)
        text += pieces[i % std::size(pieces)];
    text.truncate(length);
    // Keep surrogate pairs and CR LF pairs whole.
    while (text.endsWith(QLatin1Char('\r')) || text.back().isHighSurrogate())
        text.chop(1);
    return text;
}

} // namespace

using namespace UiTest;

// Drives the closing window's form with real clicks and keys. `seams` collects message boxes in
// `messages` and opened addresses in `openedUrls`. It is installed once and reset after each test,
// so every test starts with both empty.
class TestReferralForm : public QObject
{
    Q_OBJECT

    UiSeams seams;

    // A form that passes every check. The message is left Untouched, and its starting text is
    // accepted, as the "untouched message" row shows.
    const QStringList validForm = {"Ann Lee", "ann@mail.example", Untouched, "Bob", "bob@mail.example"};

private slots:
    void initTestCase() { seams.install(); }
    void cleanup() { seams.reset(); }

    // The whole form, submitted with the button: the refusal shown, or the
    // request opened. `fragment`, when given, must appear in the address.
    void submit_data()
    {
        // `form` holds the five texts for fillForm. `refusal` is the expected message-box text,
        // empty when the request must open. `fragment` must be a substring of the opened address,
        // and an empty one always matches.
        QTest::addColumn<QStringList>("form");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("fragment");

        // Copies validForm with one field replaced, so each row differs from a passing form in
        // just that field.
        const auto with = [this](int index, const QString &value) {
            QStringList v = validForm;
            v[index] = value;
            return v;
        };
        // One refusal covers every address failure: a prompt left in place, or a missing at sign
        // or dot.
        const QString proper = QStringLiteral("Please Enter Proper Email Address");

        // Every field is at its prompt, yet the address refusal appears rather than the name one,
        // so the address checks run first.
        QTest::newRow("all prompts") << QStringList{"Your Name", "Your Email Address", Untouched, "Friend's Name",
                                                    "Friend's Email Address"}
                                     << proper << "";
        QTest::newRow("same addresses") << QStringList{"Ann", "a@b.c", Untouched, "Bob", "a@b.c"}
                                        << "Please Enter Distinct Email Addresses"
                                        << "";
        QTest::newRow("same after trimming, before the name check")
            << QStringList{"Your Name", "  a@b.c", Untouched, "Bob", "a@b.c   "}
            << "Please Enter Distinct Email Addresses"
            << "";
        // The address comparison is case-sensitive, so these count as distinct, and the friend's
        // address keeps its capitals in taf5.
        QTest::newRow("addresses differing in case") << with(4, "ANN@mail.example") << ""
                                                     << "&taf5=ANN%40mail.example&";
        QTest::newRow("at without dot") << with(1, "ann@mail") << proper << "";
        QTest::newRow("dot without at") << with(4, "bob.mail.example") << proper << "";
        // An at sign and a dot in either order are enough to pass. The two texts are distinct, and
        // '@' travels as %40.
        QTest::newRow("at-dot and dot-at") << QStringList{"Ann", "@.", Untouched, "Bob", ".@"} << ""
                                           << "&taf2=%40.&";
        QTest::newRow("name at prompt") << with(0, "Your Name") << "Please Enter Your Name"
                                        << "";
        QTest::newRow("name prompt with spaces") << with(0, "  Your Name ") << "Please Enter Your Name"
                                                 << "";
        QTest::newRow("name empty") << with(0, "") << "Please Enter Your Name"
                                    << "";
        // The address prompt contains no at sign, so it meets the address refusal rather than a
        // field-specific one.
        QTest::newRow("user email at prompt") << with(1, "Your Email Address") << proper << "";
        // Only the bare prompt is refused here. The starting text with its trailing CR LF is
        // accepted, as the "untouched message" row shows.
        QTest::newRow("message at bare prompt") << with(2, "Your Message") << "Please Enter Your Message"
                                                << "";
        // Spaces trim to nothing, so this counts as an empty message.
        QTest::newRow("message only spaces") << with(2, "    ") << "Please Enter Your Message"
                                             << "";
        QTest::newRow("friend name at prompt") << with(3, "Friend's Name") << "Please Enter Your Friend's Name"
                                               << "";
        QTest::newRow("friend email at prompt") << with(4, "Friend's Email Address") << proper << "";
        // These two rows fix the order of the field checks: name, then message, then friend's
        // name.
        QTest::newRow("name checked before friend name")
            << QStringList{"Your Name", "a@b.c", Untouched, "Friend's Name", "b@c.d"} << "Please Enter Your Name"
            << "";
        QTest::newRow("message checked before friend name")
            << QStringList{"Ann", "a@b.c", "", "Friend's Name", "b@c.d"} << "Please Enter Your Message"
            << "";
        // The untouched message is sent with its CR LF, encoded as %0D%0A.
        QTest::newRow("untouched message") << validForm << ""
                                           << "&taf3=Your%20Message%0D%0A&";
        // The leading "?" in the fragment shows that taf1 is the first key. Every separator is
        // percent-encoded, so none can start a new key.
        QTest::newRow("separators in a name") << with(0, "Tom & Jerry=#+%") << ""
                                              << "?taf1=Tom%20%26%20Jerry%3D%23%2B%25&";
        // Ordinary spaces are trimmed, but the tab is kept and sent as %09.
        QTest::newRow("spaces trimmed, tabs kept")
            << QStringList{"  Ann  ", "\tann@x.example ", Untouched, " Bob", "bob@x.example"} << ""
            << "?taf1=Ann&taf2=%09ann%40x.example&";
        QTest::newRow("line breaks in the message") << with(2, " Hi\r\nthere\r\n") << ""
                                                    << "&taf3=Hi%0D%0Athere%0D%0A&";
        // Non-ASCII text is sent as percent-encoded UTF-8. For example, ë becomes %C3%AB and Ü
        // becomes %C3%9C.
        QTest::newRow("non-ASCII letters")
            << QStringList{"Zo\u00EB \u00DCnal", "zoe@mail.example", "\u041F\u0440\u0438\u0432\u0435\u0442",
                           "\u0141ukasz \u674E", "lukasz@mail.example"}
            << ""
            << "?taf1=Zo%C3%AB%20%C3%9Cnal&";
        // Query characters in an address are encoded and cannot cut taf2 short or start a
        // fragment.
        QTest::newRow("query characters in an address") << with(1, "a+b@c.example?x=1#y") << ""
                                                        << "&taf2=a%2Bb%40c.example%3Fx%3D1%23y&";
    }

    void submit()
    {
        QFETCH(QStringList, form);
        QFETCH(QString, refusal);
        QFETCH(QString, fragment);

        frmNagScreen2 *w = showActive(Program::nagForm());
        QVERIFY(w);
        fillForm(w, form);
        // The texts are captured after filling, so the comparisons below show that submitting
        // rewrites no field, whether it succeeds or is refused.
        const QStringList before = formTexts(w);
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdSubmit")), Qt::LeftButton);

        // The values are copied, trimmed, whether or not a check then fails.
        QCOMPARE(referralValues(), trimmed(before));
        // The trimmed values are only recorded; the fields keep their untrimmed text.
        QCOMPARE(formTexts(w), before);
        // On success there must be no box, and exactly one address must be opened. It must equal
        // ReferralUrl, and decode back to the trimmed texts.
        if (refusal.isEmpty()) {
            QVERIFY(seams.messages.empty());
            QCOMPARE(seams.openedUrls.size(), 1);
            const QString address = seams.openedUrls.first();
            QCOMPARE(modTellAFriend::ReferralUrl, address);
            verifyRequest(address, trimmed(before));
            QVERIFY2(address.contains(fragment), qPrintable(address));
        } else {
            QVERIFY(seams.openedUrls.isEmpty());
            QCOMPARE(seams.messages.size(), size_t(1));
            const Dialogs::MessageInfo &box = seams.messages.front();
            QCOMPARE(box.text, refusal);
            QCOMPARE(box.icon, QMessageBox::Critical);
            QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
            QCOMPARE(box.title, QStringLiteral("VX Tessarion"));
        }
    }

    // Pressing the button takes the focus from the field first, so a field
    // the user has just emptied goes back to its prompt before the form is
    // read.
    void emptiedFieldLeftBeforeSubmit_data()
    {
        // `field` indexes FieldNames. `prompt` is the text the emptied field must go back to.
        // `byKeyboard` chooses Alt+N, sent to the field itself, over a click on the button.
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<bool>("byKeyboard");

        const QString proper = QStringLiteral("Please Enter Proper Email Address");
        // The message returns to the bare prompt, without the CR LF of its starting text.
        const struct
        {
            const char *prompt;
            QString refusal;
        } rows[] = {
            {"Your Name", QStringLiteral("Please Enter Your Name")},
            {"Your Email Address", proper},
            {"Your Message", QStringLiteral("Please Enter Your Message")},
            {"Friend's Name", QStringLiteral("Please Enter Your Friend's Name")},
            {"Friend's Email Address", proper},
        };
        // Ten rows: each of the five fields, submitted by click and by keyboard.
        for (int i = 0; i < 5; ++i) {
            for (bool byKeyboard : {false, true}) {
                QTest::addRow("%s %s", qPrintable(FieldNames[i]), byKeyboard ? "Alt+N" : "click")
                    << i << rows[i].prompt << rows[i].refusal << byKeyboard;
            }
        }
    }

    void emptiedFieldLeftBeforeSubmit()
    {
        QFETCH(int, field);
        QFETCH(QString, prompt);
        QFETCH(QString, refusal);
        QFETCH(bool, byKeyboard);

        frmNagScreen2 *w = showActive(Program::nagForm());
        QVERIFY(w);
        fillForm(w, validForm);
        QWidget *input = w->findChild<QWidget *>(FieldNames[field]);
        // The field is given focus before it is cleared, so it is still focused and empty at the
        // moment of submission.
        input->setFocus(Qt::TabFocusReason);
        if (auto *line = qobject_cast<QLineEdit *>(input))
            line->clear();
        else
            qobject_cast<QPlainTextEdit *>(input)->clear();

        // The key goes to the focused field, so only leaving the field can restore its prompt
        // before the form is read.
        if (byKeyboard)
            QTest::keyClick(input, Qt::Key_N, Qt::AltModifier);
        else
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdSubmit")), Qt::LeftButton);
        // QTRY_COMPARE keeps processing events until the box is recorded, in case the submission
        // runs after the focus change is handled.
        QTRY_COMPARE(seams.messages.size(), size_t(1));

        QCOMPARE(seams.messages.front().text, refusal);
        // The prompt appears both in the recorded value and in the field, so the field was left
        // before the form was read.
        QCOMPARE(referralValues().at(field), prompt);
        QCOMPARE(formTexts(w).at(field), prompt);
        QVERIFY(seams.openedUrls.isEmpty());
    }

    // Two clicks on the same valid form must open the same address twice. Neither click may raise
    // a box, change a field or disable the button.
    void eachClickOpensTheRequest()
    {
        frmNagScreen2 *w = showActive(Program::nagForm());
        QVERIFY(w);
        fillForm(w, validForm);
        const QStringList before = formTexts(w);
        auto *submit = w->findChild<QPushButton *>(QStringLiteral("cmdSubmit"));
        QTest::mouseClick(submit, Qt::LeftButton);
        QTest::mouseClick(submit, Qt::LeftButton);
        QCOMPARE(seams.openedUrls.size(), 2);
        QCOMPARE(seams.openedUrls.at(0), seams.openedUrls.at(1));
        QVERIFY(seams.messages.empty());
        QCOMPARE(formTexts(w), before);
        QVERIFY(submit->isEnabled());
    }

    // Hostile text filling one field at a time to its length: the request
    // still carries every value exactly, no field loses its text, and the
    // address stays within what the launcher takes. Far longer pasted text
    // is cut at the field's length.
    void hostileText_data()
    {
        // `maxLength` is the field's limit from modTellAFriend. Fields 0 and 3 share the name
        // limit, and fields 1 and 4 share the address limit.
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("maxLength");
        const int lengths[] = {modTellAFriend::NameMaxLength, modTellAFriend::EmailMaxLength,
                               modTellAFriend::MessageMaxLength, modTellAFriend::NameMaxLength,
                               modTellAFriend::EmailMaxLength};
        for (int i = 0; i < 5; ++i)
            QTest::newRow(qPrintable(FieldNames[i])) << i << lengths[i];
    }

    void hostileText()
    {
        QFETCH(int, field);
        QFETCH(int, maxLength);

        frmNagScreen2 *w = showActive(Program::nagForm());
        QVERIFY(w);
        QStringList form = validForm;
        // The message slot gets the starting text itself rather than Untouched, so `form` is
        // exactly what the fields hold and can be compared directly.
        form[2] = MessageInitial;
        const QString domain = QStringLiteral("@x.example");
        const bool email = FieldNames[field].contains(QLatin1String("Email"));
        // Address fields leave room for the 10-unit "@x.example" so they still pass the address
        // check. A limit of 100, for example, gives 90 wild units plus the domain.
        QString wild = wildText(maxLength - (email ? domain.size() : 0));
        // A character pair must not be split at the end of the field.
        if (wild.back().isHighSurrogate())
            wild.chop(1);
        if (email)
            wild += domain;
        form[field] = wild;
        fillForm(w, form);
        // The field must hold the wild text unchanged, including the NUL, the controls and the
        // no-break space.
        QCOMPARE(formTexts(w), form);

        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdSubmit")), Qt::LeftButton);
        QVERIFY(seams.messages.empty());
        QCOMPARE(formTexts(w), form);
        QCOMPARE(seams.openedUrls.size(), 1);
        // Even with one field at its limit, the address must stay within LongestRequest.
        QVERIFY(seams.openedUrls.first().size() <= modTellAFriend::LongestRequest);
        verifyRequest(seams.openedUrls.first(), trimmed(form));

        // 100 000 characters pasted at the start keep only what fits.
        QWidget *control = w->findChild<QWidget *>(FieldNames[field]);
        // Select-all followed by paste replaces the whole text with 100000 'x', and the field must
        // keep just its first maxLength.
        control->setFocus();
        QApplication::clipboard()->setText(QString(100000, QLatin1Char('x')));
        QTest::keySequence(control, QKeySequence::SelectAll);
        QTest::keySequence(control, QKeySequence::Paste);
        if (auto *edit = qobject_cast<QPlainTextEdit *>(control))
            QCOMPARE(edit->toPlainText(), QString(maxLength, QLatin1Char('x')));
        else
            QCOMPARE(qobject_cast<QLineEdit *>(control)->text(), QString(maxLength, QLatin1Char('x')));
        // The paste must leave every other field as filled.
        for (int other = 0; other < 5; ++other) {
            if (other != field)
                QCOMPARE(formTexts(w).at(other), form.at(other));
        }
    }
};

// QTEST_MAIN creates a full application, which the form's widgets need.
QTEST_MAIN(TestReferralForm)
#include "tst_referral_form.moc"
