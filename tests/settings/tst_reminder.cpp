// SPDX-License-Identifier: MIT
#include "settings/UpdateReminder.h"
#include "settings/modSettings.h"
#include "tests/settings/TempStore.h"

#include <QtTest>

#include <csignal>
#include <memory>
#include <optional>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

using UpdateReminder::Action;

namespace {

// The application name TempStore is given, and it is also the settings file's name, as fileOf(App)
// shows.
const QString App = QStringLiteral("ReminderTest");
// The settings key that holds the reminder's date. The tests read and write it directly through
// modSettings.
const QString Key = QStringLiteral("Duration");

// The text the reminder is expected to keep for a date: in en_US, 2026-08-28 gives "8/28/26".
QString shortDate(const QDate &date, const QString &localeName)
{
    return QLocale(localeName).toString(date, QLocale::ShortFormat);
}

} // namespace

// Lets a QtTest column hold an optional answer, where an empty value means no question is
// expected.
Q_DECLARE_METATYPE(std::optional<bool>)

class TestReminder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void storedDate_data();
    void storedDate();
    void dateTextReadsBack_data();
    void dateTextReadsBack();
    void everyLocaleDateSurvivesTheStore();
    void scriptsOutsideTheCodePage_data();
    void scriptsOutsideTheCodePage();
    void reminder_data();
    void reminder();
    void twoCallsAskOnce_data();
    void twoCallsAskOnce();
    void usesSystemLocale();
    void unusableStoreAsksNothing();
    void unwritableStoreNeverAsks();
    void datesPastYear9999_data();
    void datesPastYear9999();

private:
    // init makes a fresh store for each row and cleanup destroys it, and its destructor points the
    // settings back away from the temporary folder.
    std::unique_ptr<TempStore> m_store;
};

// The reminder keeps state between calls within one process, so it is reset to make every row
// behave like a fresh start.
void TestReminder::init()
{
    m_store = std::make_unique<TempStore>(App);
    UpdateReminder::resetForTests();
}

void TestReminder::cleanup() { m_store.reset(); }

void TestReminder::storedDate_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("expected");

    const QDate today(2026, 8, 28);
    // Two-digit years ("M/d/yy", "yy. M. d."): the century nearest today.
    QTest::newRow("yy, this year") << "en_US"
                                   << "8/28/26" << today << today;
    // Seen from 2026, 2099 is 73 years ahead and 1999 is 27 back, so 1999 is chosen.
    QTest::newRow("yy, last century") << "en_US"
                                      << "1/5/99" << today << QDate(1999, 1, 5);
    // 2075-12-31 lies about 49.6 years after 2026-06-01, nearer than 1975, which is about 50.4
    // years back.
    QTest::newRow("yy, a little under 50 years ahead") << "en_US"
                                                       << "12/31/75" << QDate(2026, 6, 1) << QDate(2075, 12, 31);
    // 1976-07-01 lies about 49.9 years before 2026-06-01, while 2076 would be about 50.1 years
    // ahead.
    QTest::newRow("yy, a little under 50 years back") << "en_US"
                                                      << "7/1/76" << QDate(2026, 6, 1) << QDate(1976, 7, 1);
    // From 2100-01-05, "99" is nearest to 2099, six days back, not to 2199.
    QTest::newRow("yy, across the turn of a century") << "en_US"
                                                      << "12/30/99" << QDate(2100, 1, 5) << QDate(2099, 12, 30);
    QTest::newRow("yy, 29 February 2000") << "en_US"
                                          << "2/29/00" << today << QDate(2000, 2, 29);
    // 2001 is no leap year, so the result is an invalid date and is not rolled over into March.
    QTest::newRow("yy, 29 February of no leap year") << "en_US"
                                                     << "2/29/01" << today << QDate();
    QTest::newRow("yy, year first") << "ko_KR"
                                    << "26. 8. 28." << today << today;
    // Four-digit years are taken as they stand.
    QTest::newRow("yyyy, dotted") << "ru_RU"
                                  << "28.08.2026" << today << today;
    // A four-digit year is kept even a century back, where a two-digit year would have moved to
    // 2026.
    QTest::newRow("yyyy, a century back") << "ru_RU"
                                          << "28.08.1926" << today << QDate(1926, 8, 28);
    QTest::newRow("yyyy, slashed day first") << "en_GB"
                                             << "28/08/2026" << today << today;
    QTest::newRow("yyyy, month name") << "C"
                                      << "28 Aug 2026" << today << today;
    // Texts that are no date in the locale's short format.
    QTest::newRow("another locale's format") << "en_US"
                                             << "28.08.2026" << today << QDate();
    QTest::newRow("slashes under a dotted format") << "ru_RU"
                                                   << "8/28/26" << today << QDate();
    // 31 April does not exist, so the result is invalid, not 1 May.
    QTest::newRow("day past the month's end") << "ru_RU"
                                              << "31.04.2026" << today << QDate();
    // The form kept where the short date cannot be stored; read in any locale.
    QTest::newRow("ISO 8601") << "en_US"
                              << "2026-08-28" << today << today;
    // The ISO form is read in any locale, even one whose short format is dotted.
    QTest::newRow("ISO 8601 under a dotted format") << "ru_RU"
                                                    << "2026-08-28" << today << today;
    // Only the bare date form is read; a time after it makes the whole text unreadable.
    QTest::newRow("ISO 8601 with a time") << "en_US"
                                          << "2026-08-28T10:00:00" << today << QDate();
    QTest::newRow("words") << "en_US"
                           << "next week" << today << QDate();
    QTest::newRow("empty") << "en_US"
                           << "" << today << QDate();
}

void TestReminder::storedDate()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QDate, today);
    QFETCH(QDate, expected);
    QCOMPARE(UpdateReminder::StoredDate(text, today, QLocale(locale)), expected);
}

void TestReminder::dateTextReadsBack_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDate>("date");

    // The dates include a leap day and days just before and after the turn of a century, where a
    // two-digit year must resolve to the right century.
    for (const char *locale : {"C", "en_US", "ru_RU", "en_GB", "ko_KR", "ja_JP"}) {
        for (const QDate &date : {QDate(2026, 8, 28), QDate(2000, 2, 29), QDate(1999, 12, 31), QDate(2100, 1, 1)})
            QTest::addRow("%s %s", locale, qPrintable(date.toString(Qt::ISODate)))
                << QString::fromLatin1(locale) << date;
    }
}

// The text written on a day reads back as that day.
void TestReminder::dateTextReadsBack()
{
    QFETCH(QString, locale);
    QFETCH(QDate, date);
    // For these six locales the kept text must be exactly the short format. It is then read with
    // that same date as today, so "yy" falls back into its own century.
    const QString text = UpdateReminder::DateText(date, QLocale(locale));
    QCOMPARE(text, shortDate(date, locale));
    QCOMPARE(UpdateReminder::StoredDate(text, date, QLocale(locale)), date);
}

// For every locale Qt knows, the text kept for a date comes back through the
// settings encoding and reads as that date.
void TestReminder::everyLocaleDateSurvivesTheStore()
{
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    // Guards against an empty or tiny list, which would let the loop below pass without testing
    // anything.
    QVERIFY(locales.size() > 100);
    for (const QLocale &locale : locales) {
        for (const QDate &date :
             {QDate(2026, 8, 28), QDate(2000, 2, 29), QDate(2099, 12, 31), QDate(10000, 1, 1), QDate(12345, 6, 7)}) {
            // The round trip mirrors the settings store. EncodeSetting turns characters outside
            // Windows-1252 into "?", so DateText must choose a form that survives it, including
            // for years 10000 and 12345.
            const QString stored =
                modSettings::DecodeSetting(modSettings::EncodeSetting(UpdateReminder::DateText(date, locale)));
            QVERIFY2(UpdateReminder::StoredDate(stored, date, locale) == date,
                     qPrintable(locale.name() + u' ' + stored));
        }
    }
}

void TestReminder::scriptsOutsideTheCodePage_data()
{
    QTest::addColumn<QString>("locale");
    for (const char *name :
         {"ar_EG", "ar_SA", "fa_IR", "ps_AF", "ur_PK", "my_MM", "bn_BD", "ne_NP", "mr_IN", "as_IN", "dz_BT", "he_IL"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Where the short date uses digits or marks outside Windows-1252, the
// reminder still comes after a fortnight, and a date within it stays quiet.
void TestReminder::scriptsOutsideTheCodePage()
{
    QFETCH(QString, locale);
    const QLocale loc(locale);
    const QDate today(2026, 8, 28);
    int questions = 0;
    // Counts each question and answers No.
    const auto ask = [&](const QString &) { return ++questions, false; };

    // With nothing stored, the first call keeps today's date and asks nothing. An empty opener
    // suffices because No never opens the page.
    UpdateReminder::CheckUpdateReminder(today, ask, {}, loc);
    const QString stored = modSettings::ReadSetting(Key);
    // The stored text is checked by reading it back, since in these locales it need not be the
    // short format.
    QCOMPARE(UpdateReminder::StoredDate(stored, today, loc), today);
    // Fourteen days on, the reminder is not yet due, and the stored text must stay unchanged.
    UpdateReminder::CheckUpdateReminder(today.addDays(14), ask, {}, loc);
    QCOMPARE(questions, 0);
    QCOMPARE(modSettings::ReadSetting(Key), stored);
    // On the fifteenth day it asks once, and even after No the new day is stored.
    UpdateReminder::CheckUpdateReminder(today.addDays(15), ask, {}, loc);
    QCOMPARE(questions, 1);
    QCOMPARE(UpdateReminder::StoredDate(modSettings::ReadSetting(Key), today, loc), today.addDays(15));
}

void TestReminder::reminder_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<std::optional<QString>>("stored"); // nothing: never written
    QTest::addColumn<std::optional<bool>>("answer");    // nothing: no question expected
    QTest::addColumn<QString>("storedAfter");

    const QDate today(2026, 8, 28);
    const QString us = QStringLiteral("en_US");
    const QString ru = QStringLiteral("ru_RU");
    const auto usDate = [&](int days) { return shortDate(today.addDays(days), us); };
    const auto ruDate = [&](int days) { return shortDate(today.addDays(days), ru); };
    // An empty answer means this row expects no question.
    const std::optional<bool> noQuestion;

    QTest::newRow("never written") << us << today << std::optional<QString>() << noQuestion << usDate(0);
    QTest::newRow("today") << us << today << std::optional(usDate(0)) << noQuestion << usDate(0);
    // The check counts days in both directions: a stored date 14 days ahead is as quiet as one 14
    // days back, while 15 either way asks.
    QTest::newRow("14 days before") << us << today << std::optional(usDate(-14)) << noQuestion << usDate(-14);
    QTest::newRow("14 days after") << us << today << std::optional(usDate(14)) << noQuestion << usDate(14);
    QTest::newRow("15 days before, Yes") << us << today << std::optional(usDate(-15)) << std::optional(true)
                                         << usDate(0);
    QTest::newRow("15 days before, No") << us << today << std::optional(usDate(-15)) << std::optional(false)
                                        << usDate(0);
    QTest::newRow("15 days after, Yes") << us << today << std::optional(usDate(15)) << std::optional(true) << usDate(0);
    QTest::newRow("15 days after, No") << us << today << std::optional(usDate(15)) << std::optional(false) << usDate(0);
    // "1/1/24" reads as 2024, more than two years back, so the reminder is due.
    QTest::newRow("years before") << us << today << std::optional(QStringLiteral("1/1/24")) << std::optional(true)
                                  << usDate(0);
    // Read as 1926 the date would be due; it is eight days ago.
    QTest::newRow("two-digit year, recent")
        << us << today << std::optional(QStringLiteral("8/20/26")) << noQuestion << QStringLiteral("8/20/26");
    // Today is 2100-01-05 and "99" resolves to 2099, six days back. Read as 1999 or 2199, the date
    // would be due.
    QTest::newRow("two-digit year, last century, recent")
        << us << QDate(2100, 1, 5) << std::optional(QStringLiteral("12/30/99")) << noQuestion
        << QStringLiteral("12/30/99");
    QTest::newRow("four-digit year, 14 days before")
        << ru << today << std::optional(ruDate(-14)) << noQuestion << ruDate(-14);
    // ru_RU keeps a four-digit year, and the same 14 and 15 day limits hold.
    QTest::newRow("four-digit year, 15 days before")
        << ru << today << std::optional(ruDate(-15)) << std::optional(true) << ruDate(0);
    // A value that reads as no date is replaced without a word.
    QTest::newRow("unreadable") << us << today << std::optional(QStringLiteral("not a date")) << noQuestion
                                << usDate(0);
    // The dotted ru_RU text is no date under en_US, so it is replaced silently, just like "not a
    // date".
    QTest::newRow("another locale's format") << us << today << std::optional(ruDate(-30)) << noQuestion << usDate(0);
}

void TestReminder::reminder()
{
    QFETCH(QString, locale);
    QFETCH(QDate, today);
    QFETCH(std::optional<QString>, stored);
    QFETCH(std::optional<bool>, answer);
    QFETCH(QString, storedAfter);

    // Rows without a stored value leave the key unwritten.
    if (stored)
        modSettings::WriteSetting(Key, *stored);

    QStringList questions;
    QStringList storedWhenOpened;
    // When no question is expected the callback answers Yes, so an unexpected question would also
    // open the page and fail the second check below.
    UpdateReminder::CheckUpdateReminder(
        today,
        [&](const QString &question) {
            questions << question;
            return answer.value_or(true);
        },
        [&] { storedWhenOpened << modSettings::ReadSetting(Key); }, QLocale(locale));

    if (answer) {
        // The question text is compared exactly, including the carriage return between its two
        // sentences.
        QCOMPARE(questions,
                 QStringList{QStringLiteral(
                     "There maybe an update to this software available\rDo you want to check for an update?")});
    } else {
        QCOMPARE(questions, QStringList());
    }
    QCOMPARE(modSettings::ReadSetting(Key), storedAfter);
    // The download page opens on Yes only, after today's date was stored.
    if (answer.value_or(false))
        QCOMPARE(storedWhenOpened, QStringList{storedAfter});
    else
        QCOMPARE(storedWhenOpened, QStringList());
}

void TestReminder::twoCallsAskOnce_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

// Start-up and the main window's load both run the reminder.
void TestReminder::twoCallsAskOnce()
{
    QFETCH(bool, answer);
    const QDate today(2026, 8, 28);
    const QLocale locale(QStringLiteral("en_US"));
    // Forty days back, so the first call is due.
    modSettings::WriteSetting(Key, locale.toString(today.addDays(-40), QLocale::ShortFormat));

    int questions = 0;
    int opened = 0;
    // There is no reset between the two calls, and after either answer today's date is stored, so
    // the second call finds nothing due.
    for (int call = 0; call < 2; ++call) {
        UpdateReminder::CheckUpdateReminder(
            today,
            [&](const QString &) {
                ++questions;
                return answer;
            },
            [&] { ++opened; }, locale);
    }
    QCOMPARE(questions, 1);
    QCOMPARE(opened, answer ? 1 : 0);
}

// The entry point the program calls keeps the date in the system's format.
void TestReminder::usesSystemLocale()
{
    const QDate today(2026, 8, 28);
    int questions = 0;
    const auto ask = [&](const QString &) { return ++questions, false; };

    // The overload without a locale uses QLocale::system(), so the expected text is computed the
    // same way and the test holds on any machine.
    UpdateReminder::CheckUpdateReminder(today, ask, {});
    QCOMPARE(modSettings::ReadSetting(Key), QLocale::system().toString(today, QLocale::ShortFormat));
    UpdateReminder::CheckUpdateReminder(today.addDays(15), ask, {});
    QCOMPARE(questions, 1);
    QCOMPARE(modSettings::ReadSetting(Key), QLocale::system().toString(today.addDays(15), QLocale::ShortFormat));
}

void TestReminder::unusableStoreAsksNothing()
{
    // A folder where the settings file belongs: nothing reads, nothing writes.
    QVERIFY(QDir().mkpath(m_store->fileOf(App)));
    int questions = 0;
    int opened = 0;
    for (int call = 0; call < 2; ++call) {
        UpdateReminder::CheckUpdateReminder(
            QDate(2026, 8, 28), [&](const QString &) { return ++questions, true; }, [&] { ++opened; },
            QLocale(QStringLiteral("en_US")));
    }
    QCOMPARE(questions, 0);
    QCOMPARE(opened, 0);
    // The folder is left where it stands, neither removed nor replaced by a file.
    QVERIFY(QFileInfo(m_store->fileOf(App)).isDir());
}

// A store that reads but takes no write (here: a file size limit that no
// new settings file fits under) keeps its old date, so every start finds the
// reminder due. The question would come at every start, for its answer
// cannot be kept: it does not come at all.
void TestReminder::unwritableStoreNeverAsks()
{
#ifdef Q_OS_UNIX
    const QDate today(2026, 8, 28);
    const QLocale locale(QStringLiteral("en_US"));
    // The old date is written while writes still work, and it is 40 days back so the reminder is
    // due.
    const QString old = locale.toString(today.addDays(-40), QLocale::ShortFormat);
    QVERIFY(modSettings::WriteSetting(Key, old));

    struct rlimit before
    {
    };
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Exceeding RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. Ignoring it makes
    // the write fail instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = before;
    // Eight bytes is smaller than any settings file holding the key.
    tiny.rlim_cur = 8;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    int questions = 0;
    int opened = 0;
    // Three starts on successive days, with two calls in each. Every start is at least 38 days
    // after the old date, so each one finds the reminder due.
    for (int start = 0; start < 3; ++start) {
        UpdateReminder::resetForTests(); // a new start
        for (int call = 0; call < 2; ++call) {
            UpdateReminder::CheckUpdateReminder(
                today.addDays(start), [&](const QString &) { return ++questions, true; }, [&] { ++opened; }, locale);
        }
    }
    ::setrlimit(RLIMIT_FSIZE, &before);
    // The handler is restored only after the limit, so a write in between cannot raise the signal
    // with its default action.
    std::signal(SIGXFSZ, oldHandler);
    // The old text remaining proves that every write failed.
    QCOMPARE(modSettings::ReadSetting(Key), old);
    QCOMPARE(questions, 0);
    QCOMPARE(opened, 0);
#else
    QSKIP("file size limits are a Unix notion");
#endif
}

void TestReminder::datesPastYear9999_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDate>("date");
    for (const char *locale : {"C", "en_US", "en_GB", "ru_RU", "de_DE", "ja_JP", "ar_EG", "fa_IR"}) {
        // 9999-12-31 plus 15 days is 10000-01-15, so every date here lies past year 9999.
        for (const QDate &date : {QDate(10000, 1, 1), QDate(9999, 12, 31).addDays(15), QDate(12345, 6, 7)})
            QTest::addRow("%s %d-%d-%d", locale, date.year(), date.month(), date.day())
                << QString::fromLatin1(locale) << date;
    }
}

// With the clock past 9999-12-31 a date is still kept in a form that reads
// back, and the reminder keeps its fortnight.
void TestReminder::datesPastYear9999()
{
    QFETCH(QString, locale);
    QFETCH(QDate, date);
    const QLocale loc(locale);
    const QString text = UpdateReminder::DateText(date, loc);
    // An empty text would read back as no date, as the "empty" row of storedDate shows.
    QVERIFY(!text.isEmpty());
    const QString stored = modSettings::DecodeSetting(modSettings::EncodeSetting(text));
    QCOMPARE(UpdateReminder::StoredDate(stored, date, loc), date);

    int questions = 0;
    const auto ask = [&](const QString &) { return ++questions, false; };
    // The first call on an empty store keeps the date without asking.
    UpdateReminder::CheckUpdateReminder(date, ask, {}, loc);
    QVERIFY(!modSettings::ReadSetting(Key).isEmpty());
    UpdateReminder::CheckUpdateReminder(date.addDays(14), ask, {}, loc);
    QCOMPARE(questions, 0);
    UpdateReminder::CheckUpdateReminder(date.addDays(15), ask, {}, loc);
    QCOMPARE(questions, 1);
    // A new start on day 16 is one day after the day-15 date stored by the No answer, so no second
    // question comes.
    UpdateReminder::resetForTests();
    UpdateReminder::CheckUpdateReminder(date.addDays(16), ask, {}, loc);
    QCOMPARE(questions, 1);
}

QTEST_GUILESS_MAIN(TestReminder)
#include "tst_reminder.moc"
