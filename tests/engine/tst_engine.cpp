// SPDX-License-Identifier: MIT
#include "engine/Random.h"
#include "engine/modTessarion.h"

#include <QtTest>

#include <cmath>
#include <deque>
#include <set>

using namespace modTessarion;

namespace {

// Feeds DrawReading a known sequence of random values.
void feed(std::deque<float> values)
{
    // The lambda keeps its own copy of the values, and mutable lets pop_front change that copy, so
    // each call to the source hands out the next value in the order given.
    Random::setSourceForTests([values]() mutable {
        const float v = values.front();
        values.pop_front();
        return v;
    });
}

// A value in the middle of the interval that gives the half h.
float valueFor(int half) { return (static_cast<float>(half) + 0.5f) / 7.0f; }

} // namespace

// Qt Test runs the private slots in declaration order, calling each *_data slot to fill the rows
// of the test of the same name and calling cleanup after every test function.
class TestEngine : public QObject
{
    Q_OBJECT

private slots:
    // Clears the source that feed installed, so the values queued for one row cannot reach a later
    // test such as the seeded ones below.
    void cleanup() { Random::setSourceForTests({}); }

    // Pins the table layout: entry i carries the key built from i / 7 and i % 7, so entry 25 must
    // have key "3-4", the same order everyPairComesAndNoSeven uses for its counts.
    void tableShape()
    {
        std::set<std::string_view> texts;
        for (int i = 0; i < ReadingCount; ++i) {
            const std::string expectedKey = std::to_string(i / 7) + '-' + std::to_string(i % 7);
            QCOMPARE(ReadingTable[i].key, std::string_view(expectedKey));
            texts.insert(ReadingTable[i].meaning);
        }
        // The table holds exactly 32 different meaning texts, so some keys share a text.
        QCOMPARE(texts.size(), size_t(32));
    }

    // Each row names the two halves fed to DrawReading, the key they must give, and the start and
    // end the drawn meaning must have; mirrored rows such as 5-4 and 4-5 pin texts that differ
    // only by a trailing space or a final period, and the last two rows pin wording and spacing
    // exactly as stored.
    void draw_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("meaningStart");
        QTest::addColumn<QString>("meaningEnd");

        QTest::newRow("0 then 4: digit key, row 4") << 0 << 4 << "0-4"
                                                    << "You may have hurt a friend."
                                                    << "before you talk.";
        QTest::newRow("1 then 3: no final period") << 1 << 3 << "1-3"
                                                   << "You may come to know"
                                                   << "so-called friends";
        QTest::newRow("3 then 1: with final period") << 3 << 1 << "3-1"
                                                     << "You may come to know"
                                                     << "so-called friends.";
        QTest::newRow("2 then 6: trailing space") << 2 << 6 << "2-6"
                                                  << "This is a very lucky domino."
                                                  << "unexpected gift. ";
        QTest::newRow("6 then 2: no trailing space") << 6 << 2 << "6-2"
                                                     << "This is a very lucky domino."
                                                     << "unexpected gift.";
        QTest::newRow("5 then 4: trailing space") << 5 << 4 << "5-4"
                                                  << "Your investments"
                                                  << "not to speculate. ";
        QTest::newRow("4 then 5: no trailing space") << 4 << 5 << "4-5"
                                                     << "Your investments"
                                                     << "not to speculate.";
        QTest::newRow("5 then 6: trailing space") << 5 << 6 << "5-6"
                                                  << "You may be inclined"
                                                  << "good happenings. ";
        QTest::newRow("6 then 5: no trailing space") << 6 << 5 << "6-5"
                                                     << "You may be inclined"
                                                     << "good happenings.";
        QTest::newRow("0 then 0: row 0") << 0 << 0 << "0-0"
                                         << "This is an unlucky omen."
                                         << "face the battle.";
        QTest::newRow("6 then 6: row 48") << 6 << 6 << "6-6"
                                          << "This is the luckiest domino reading that one can get."
                                          << "whatever you do.";
        QTest::newRow("3 then 4: odd wording kept") << 3 << 4 << "3-4"
                                                    << "Do now worry too much"
                                                    << "looking up.";
        QTest::newRow("1 then 4: missing space kept") << 1 << 4 << "1-4"
                                                      << "This is the time"
                                                      << "good future.Also save for the rainy day.";
    }

    void draw()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(QString, key);
        QFETCH(QString, meaningStart);
        QFETCH(QString, meaningEnd);

        // valueFor puts each value in the middle of its half's interval, e.g. half 3 gives 3.5 / 7
        // = 0.5; the first value fed must become FirstHalf and the second SecondHalf.
        feed({valueFor(first), valueFor(second)});
        DrawReading();
        QCOMPARE(FirstHalf, Half(first));
        QCOMPARE(SecondHalf, Half(second));
        QCOMPARE(QString::fromStdString(readingKey(FirstHalf, SecondHalf)), key);
        const QString meaning = QString::fromStdString(Meaning);
        QVERIFY2(meaning.startsWith(meaningStart), qPrintable(meaning));
        QVERIFY2(meaning.endsWith(meaningEnd), qPrintable(meaning));
        if (!meaningEnd.endsWith(QLatin1Char(' ')))
            QVERIFY2(!meaning.endsWith(QLatin1Char(' ')), qPrintable(meaning));
        if (meaningEnd.endsWith(QLatin1String("friends")))
            QVERIFY(!meaning.endsWith(QLatin1Char('.')));
    }

    // Edge cases of the mapping from [0, 1) to halves: the largest float under 1 must still give
    // 6, never 7, and the float just under the float nearest 1/7 must stay at 0.
    void halfBoundaries_data()
    {
        QTest::addColumn<float>("r");
        QTest::addColumn<int>("half");
        QTest::newRow("zero") << 0.0f << 0;
        QTest::newRow("largest float below 1") << std::nextafter(1.0f, 0.0f) << 6;
        QTest::newRow("just below 1/7") << std::nextafter(1.0f / 7.0f, 0.0f) << 0;
        QTest::newRow("6/7 as a float") << 6.0f / 7.0f << 6;
        // The value fromBits makes from all-ones bits, the largest the generator gives, must also
        // map to 6.
        QTest::newRow("largest generator value") << Random::fromBits(0xFFFFFFFFu) << 6;
    }

    void halfBoundaries()
    {
        QFETCH(float, r);
        QFETCH(int, half);
        QCOMPARE(int(halfFromRandom(r)), half);
    }

    // fromBits gives 0 for zero bits and stays under 1 for all-ones bits; then 200000 draws from a
    // fixed seed must all fall in [0, 1).
    void generatorStaysBelowOne()
    {
        QCOMPARE(Random::fromBits(0), 0.0f);
        QVERIFY(Random::fromBits(0xFFFFFFFFu) < 1.0f);
        Random::seed(12345);
        for (int i = 0; i < 200000; ++i) {
            const float r = Random::next();
            QVERIFY(r >= 0.0f && r < 1.0f);
        }
    }

    // A fixed seed makes the 20000 draws repeat from run to run; each must give halves in 0..6
    // whose key is in the table and whose text DrawReading put into Meaning.
    void everyPairComesAndNoSeven()
    {
        Random::seed(20261212);
        std::array<int, ReadingCount> seen{};
        for (int i = 0; i < 20000; ++i) {
            DrawReading();
            QVERIFY(FirstHalf >= 0 && FirstHalf <= 6);
            QVERIFY(SecondHalf >= 0 && SecondHalf <= 6);
            const auto *meaning = findMeaning(readingKey(FirstHalf, SecondHalf));
            QVERIFY(meaning);
            QCOMPARE(Meaning, std::string(*meaning));
            // Counts each pair at FirstHalf * 7 + SecondHalf, e.g. 3 then 4 at index 25, so every
            // pair must turn up often enough to pass the bounds below.
            ++seen[FirstHalf * 7 + SecondHalf];
        }
        // 20000 draws give about 408 of each pair; a fair generator stays far
        // inside these bounds.
        for (int count : seen)
            QVERIFY2(count > 300 && count < 520, qPrintable(QString::number(count)));
    }
};

// Builds a main that runs the tests with a QCoreApplication, no GUI needed.
QTEST_GUILESS_MAIN(TestEngine)
#include "tst_engine.moc"
