// SPDX-License-Identifier: MIT
// The refer-a-friend rules on their own: the prompt rules of the fields, the
// checks of a submission and the request address.

#include "tests/web/ReferralRequest.h"
#include "web/modHelp.h"
#include "web/modTellAFriend.h"

#include <QtTest>

using namespace modTellAFriend;

namespace {

// The module-level values last stored by SendReferral or SubmitReferral, in the order the form
// lists its fields.
QStringList recorded() { return {ReferrerName, ReferrerEmail, ReferralMessage, FriendName, FriendEmail}; }

// Builds a Referral from five texts by position, so `v` needs at least five entries.
Referral referralOf(const QStringList &v) { return {v[0], v[1], v[2], v[3], v[4]}; }

QStringList trimmed(const QStringList &texts)
{
    QStringList out;
    for (const QString &t : texts)
        out << trimSpaces(t);
    return out;
}

} // namespace

class TestReferral : public QObject
{
    Q_OBJECT

    QStringList m_opened;

private slots:
    // Each test gets an opener that only appends to m_opened, so no browser starts and every test
    // begins with an empty list.
    void init()
    {
        m_opened.clear();
        modHelp::setUrlOpenerForTests([this](const QString &url) { m_opened << url; });
    }
    // An empty function restores the default opener for any later code.
    void cleanupTestCase() { modHelp::setUrlOpenerForTests({}); }

    // `afterEnter` is what textOnEnter gives when the field gains focus. `afterLeave` is what
    // textOnLeave gives when the field loses focus.
    void promptRules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("afterEnter");
        QTest::addColumn<QString>("afterLeave");

        const QString name = QStringLiteral("Your Name");
        const QString messageInitial = QStringLiteral("Your Message\r\n");
        QTest::newRow("the prompt") << name << name << QString() << name;
        // On entering, the prompt with spaces around it counts as the prompt and is cleared. On
        // leaving, the text is not empty once trimmed, so it stays.
        QTest::newRow("prompt with surrounding spaces") << "  Your Name   " << name << QString() << "  Your Name   ";
        // Prompts are matched case-sensitively.
        QTest::newRow("prompt in lower case") << "your name" << name << "your name"
                                              << "your name";
        // A tab is not trimmed, so the text no longer equals the prompt.
        QTest::newRow("prompt with a tab is not the prompt") << "\tYour Name" << name << "\tYour Name"
                                                             << "\tYour Name";
        QTest::newRow("longer text holding the prompt") << "Your Names" << name << "Your Names"
                                                        << "Your Names";
        QTest::newRow("empty") << QString() << name << QString() << name;
        // Entering keeps the spaces, and leaving restores the prompt, because the trimmed text is
        // empty.
        QTest::newRow("only spaces") << "    " << name << "    " << name;
        QTest::newRow("only a tab stays") << "\t" << name << "\t"
                                          << "\t";
        QTest::newRow("user text keeps its spaces") << " Ann  " << name << " Ann  "
                                                    << " Ann  ";
        // The starting text with its CR LF is not the bare prompt, so both entering and leaving
        // keep it.
        QTest::newRow("message initial text") << messageInitial << "Your Message" << messageInitial << messageInitial;
        QTest::newRow("message left empty gets the bare prompt")
            << QString() << "Your Message" << QString() << "Your Message";
    }

    void promptRules()
    {
        QFETCH(QString, text);
        QFETCH(QString, prompt);
        QFETCH(QString, afterEnter);
        QFETCH(QString, afterLeave);
        QCOMPARE(textOnEnter(text, prompt), afterEnter);
        QCOMPARE(textOnLeave(text, prompt), afterLeave);
    }

    void trimSpaces_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Only U+0020 is stripped, and only at the ends.
        QTest::newRow("spaces around") << "  a b  "
                                       << "a b";
        QTest::newRow("only spaces") << "   "
                                     << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("tabs stay") << "\ta\t"
                                   << "\ta\t";
        QTest::newRow("line breaks stay") << "\r\n a \r\n"
                                          << "\r\n a \r\n";
        // The leading no-break space stays, while the trailing space goes.
        QTest::newRow("no-break space stays") << "\u00A0a "
                                              << "\u00A0a";
    }

    void trimSpaces()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(modTellAFriend::trimSpaces(text), expected);
    }

    void encodeQueryValue_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        // Unreserved characters pass through; everything else becomes UTF-8 bytes in uppercase %XX
        // form.
        QTest::newRow("unreserved kept") << "AZaz09-._~"
                                         << "AZaz09-._~";
        QTest::newRow("space") << "a b"
                               << "a%20b";
        QTest::newRow("separators") << "&=#+%?/:@"
                                    << "%26%3D%23%2B%25%3F%2F%3A%40";
        // Line breaks and NUL are encoded like any other byte, as %0D%0A%00.
        QTest::newRow("line break and NUL") << QStringLiteral("\r\n") + QChar(0) << "%0D%0A%00";
        QTest::newRow("two-byte letter") << "\u00E9"
                                         << "%C3%A9";
        // A surrogate pair encodes as one four-byte UTF-8 character, not as two halves.
        QTest::newRow("emoji") << QString::fromUcs4(U"\U0001F600") << "%F0%9F%98%80";
    }

    void encodeQueryValue()
    {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QCOMPARE(modTellAFriend::encodeQueryValue(value), expected);
    }

    // The whole address, for the default build's site.
    void referralUrlInFull()
    {
        // The literal below holds only for the default site, so other builds skip the test.
        if (modHelp::webBaseUrl() != QLatin1String("http://www.zentharboard.example"))
            QSKIP("built with other site addresses");
        // taf1 to taf5 carry the fields in order, and taf6 carries the program page address,
        // encoded like the other values.
        QCOMPARE(referralUrl({"Ann Lee", "a@b.c", "Hi", "Bob", "b@c.d"}),
                 QStringLiteral("http://www.zentharboard.example/vxzs-refer-a-friend.php?taf1=Ann%20Lee&taf2=a%40b.c"
                                "&taf3=Hi&taf4=Bob&taf5=b%40c.d"
                                "&taf6=http%3A%2F%2Fwww.zentharboard.example%2Fzi-vava-zozorizoz%2F"));
        // referralUrl only builds the address; it opens nothing.
        QVERIFY(m_opened.isEmpty());
    }

    // SendReferral on its own also meets the two address checks that the
    // form's own checks always get past.
    void sendReferralChecks_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("refusal");

        const QStringList ok = {"Ann", "a@b.c", "Hi", "Bob", "b@c.d"};
        const auto with = [&ok](int index, const QString &value) {
            QStringList v = ok;
            v[index] = value;
            return v;
        };
        QTest::newRow("all filled") << ok << "";
        QTest::newRow("name empty") << with(0, "") << "Please Enter Your Name";
        QTest::newRow("name prompt with spaces") << with(0, " Your Name ") << "Please Enter Your Name";
        // An address of spaces only counts as empty.
        QTest::newRow("email empty") << with(1, "  ") << "Please Enter Your Email";
        QTest::newRow("email prompt") << with(1, "Your Email Address") << "Please Enter Your Email";
        QTest::newRow("message prompt") << with(2, "Your Message") << "Please Enter Your Message";
        QTest::newRow("friend name prompt") << with(3, "Friend's Name") << "Please Enter Your Friend's Name";
        QTest::newRow("friend email prompt") << with(4, "Friend's Email Address") << "Please Enter Your Friend's Email";
        QTest::newRow("friend email empty") << with(4, "") << "Please Enter Your Friend's Email";
        // When two fields fail, the name is reported first.
        QTest::newRow("name before friend email")
            << QStringList{"", "a@b.c", "Hi", "Bob", ""} << "Please Enter Your Name";
        // A prompt in another case counts as filled in, matching the case-sensitive prompt rule.
        QTest::newRow("prompt in other case is filled in") << with(0, "your name") << "";
    }

    void sendReferralChecks()
    {
        QFETCH(QStringList, values);
        QFETCH(QString, refusal);

        // A marker value, so a refusal can be shown to leave ReferralUrl untouched.
        ReferralUrl = QStringLiteral("before");
        QCOMPARE(SendReferral(referralOf(values)), refusal);
        // SendReferral records the values exactly as given, untrimmed, whether or not it refuses
        // them.
        QCOMPARE(recorded(), values);
        if (refusal.isEmpty()) {
            // On success exactly one address is opened: the one stored in ReferralUrl.
            QCOMPARE(m_opened, QStringList{ReferralUrl});
            verifyRequest(ReferralUrl, values);
        } else {
            QVERIFY(m_opened.isEmpty());
            QCOMPARE(ReferralUrl, QStringLiteral("before"));
        }
    }

    // The submit button's rule: the typed texts are recorded trimmed on every
    // submission, the two addresses are checked before the five fields.
    void submitReferral_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("refusal");

        QTest::newRow("addresses the same once trimmed, before the name")
            << QStringList{"Your Name", "  a@b.c", "Hi", "Bob", "a@b.c   "} << "Please Enter Distinct Email Addresses";
        QTest::newRow("address without a dot")
            << QStringList{"Ann", "a@b", "Hi", "Bob", "b@c.d"} << "Please Enter Proper Email Address";
        // The address prompt has no at sign, so it fails the address check before any field check.
        QTest::newRow("address prompt fails the address check")
            << QStringList{"Ann", "Your Email Address", "Hi", "Bob", "b@c.d"} << "Please Enter Proper Email Address";
        QTest::newRow("name prompt after the address checks")
            << QStringList{" Your Name", "a@b.c", "Hi", "Bob", "b@c.d"} << "Please Enter Your Name";
        // " Hi\r\n" is sent as "Hi\r\n": only the leading space goes. The tab before the address
        // is kept.
        QTest::newRow("sent trimmed, tabs kept") << QStringList{"  Ann ", "\ta@b.c ", " Hi\r\n", "Bob", "b@c.d"} << "";
    }

    void submitReferral()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, refusal);

        QCOMPARE(SubmitReferral(referralOf(typed)), refusal);
        // SubmitReferral records the trimmed texts even when it refuses them.
        QCOMPARE(recorded(), trimmed(typed));
        if (refusal.isEmpty()) {
            QCOMPARE(m_opened, QStringList{ReferralUrl});
            verifyRequest(ReferralUrl, trimmed(typed));
        } else {
            QVERIFY(m_opened.isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(TestReferral)
#include "tst_referral.moc"
