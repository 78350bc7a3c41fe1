// SPDX-License-Identifier: MIT
#include "engine/Presentation.h"

#include <QtTest>

#include <cmath>

using namespace Presentation;

// Checks the text shown for halves and pairs, and how a random value becomes a co-brand number and
// the offer that number puts in front.
class TestPresentation : public QObject
{
    Q_OBJECT

private slots:
    void halves_data()
    {
        QTest::addColumn<int>("half");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("picture");
        // Half 0 shows the word Blank both as text and as name and uses picture 7; halves 1 to 6
        // show their digit, their word, and the picture of the same number.
        QTest::newRow("blank") << 0 << "Blank"
                               << "Blank" << 7;
        QTest::newRow("one") << 1 << "1"
                             << "One" << 1;
        QTest::newRow("three") << 3 << "3"
                               << "Three" << 3;
        QTest::newRow("six") << 6 << "6"
                             << "Six" << 6;
    }

    void halves()
    {
        QFETCH(int, half);
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(int, picture);
        const auto h = modTessarion::Half(half);
        QCOMPARE(QString::fromStdString(halfText(h)), text);
        QCOMPARE(QString::fromStdString(halfName(h)), name);
        QCOMPARE(pictureNumber(h), picture);
    }

    void pairs_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<QString>("pair");
        QTest::newRow("3-5") << 3 << 5 << "3-5";
        // pairText joins the two half texts with a hyphen, so a blank on either side shows as
        // Blank, e.g. 0 then 4 gives "Blank-4".
        QTest::newRow("blank first") << 0 << 4 << "Blank-4";
        QTest::newRow("blank second") << 6 << 0 << "6-Blank";
        QTest::newRow("double blank") << 0 << 0 << "Blank-Blank";
    }

    void pairs()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(QString, pair);
        QCOMPARE(QString::fromStdString(pairText(modTessarion::Half(first), modTessarion::Half(second))), pair);
    }

    // The rows follow n = 6r + 1 rounded half to even, e.g. 0.25 gives 2.5 and so 2, 0.7 gives 5.2
    // and so 5, and 0.99 gives 6.94 and so 7; odd n 1, 3 and 5 put the co-brand in front, even n
    // 2, 4 and 6 the full brand, and 7 leaves it unchanged.
    void coBrandNumber_data()
    {
        QTest::addColumn<float>("r");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("inFront"); // OfferInFront

        const int co = int(OfferInFront::CoBrand);
        const int full = int(OfferInFront::FullBrand);
        const int unchanged = int(OfferInFront::Unchanged);
        const float twelfth = 1.0f / 12.0f; // stored a little above 1/12

        QTest::newRow("zero") << 0.0f << 1 << co;
        // 6 × 0.0833 + 1 = 1.4998, under the half step, so it rounds to 1.
        QTest::newRow("below the first half step") << 0.0833f << 1 << co;
        // In single precision 6r + 1 rounds to 1.5 just below 1/12 already.
        QTest::newRow("one step below 1/12, single precision") << std::nextafter(twelfth, 0.0f) << 2 << full;
        QTest::newRow("1/12: 1.5 rounds to even 2") << twelfth << 2 << full;
        QTest::newRow("0.25: 2.5 rounds to even 2") << 0.25f << 2 << full;
        QTest::newRow("1/3: 3") << 1.0f / 3.0f << 3 << co;
        QTest::newRow("5/12: 3.5 rounds to even 4") << 5.0f / 12.0f << 4 << full;
        QTest::newRow("0.5: 4") << 0.5f << 4 << full;
        QTest::newRow("0.7: 5") << 0.7f << 5 << co;
        QTest::newRow("0.75: 5.5 rounds to even 6") << 0.75f << 6 << full;
        QTest::newRow("11/12: 6.5 rounds to even 6") << 11.0f / 12.0f << 6 << full;
        QTest::newRow("0.99: 7") << 0.99f << 7 << unchanged;
        // Even the largest r stays at 7, since 6r + 1 stays under 7.5.
        QTest::newRow("largest value below 1") << std::nextafter(1.0f, 0.0f) << 7 << unchanged;
    }

    // Checks both the number drawn and the offer that number selects.
    void coBrandNumber()
    {
        QFETCH(float, r);
        QFETCH(int, n);
        QFETCH(int, inFront);
        QCOMPARE(Presentation::coBrandNumber(r), n);
        QCOMPARE(int(offerFor(n)), inFront);
    }
};

// Builds a main that runs these tests without a GUI.
QTEST_GUILESS_MAIN(TestPresentation)
#include "tst_presentation.moc"
