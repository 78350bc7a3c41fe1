// SPDX-License-Identifier: MIT
#include "settings/SettingEncoding.h"

#include <QtTest>

using modSettings::DecodeSetting;
using modSettings::EncodeSetting;

namespace {

// Windows-1252 bytes 0x80..0x9F as the characters they print as; the five
// undefined bytes stand for the control characters of the same number.
const QString HighBytes = QStringLiteral(u"€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ");

// The character of a Windows-1252 byte.
QChar cp(int byte)
{
    // Bytes 0x80 to 0x9F are looked up in HighBytes, and every other value becomes the UTF-16 unit
    // of the same number. Values above 255 also pass through, which lets the tests write encoded
    // forms such as cp(170 + 85). For example, cp(0x80) is "€" and cp(0x41) is "A".
    if (byte >= 0x80 && byte < 0xA0)
        return HighBytes.at(byte - 0x80);
    return QChar(static_cast<char16_t>(byte));
}

// Builds a text from byte numbers, each taken through cp, so encoded forms can be written by
// number: codes({182, 183, 184}) is "¶·¸".
QString codes(std::initializer_list<int> bytes)
{
    QString text;
    for (const int b : bytes)
        text.append(cp(b));
    return text;
}

} // namespace

// Across its rows, EncodeSetting raises each Windows-1252 byte by 85 and keeps only codes 0 to
// 170, so results stay within 255. DecodeSetting lowers each byte by 85 and drops any result below
// zero.
class TestEncoding : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void everyCodeUpTo170RoundTrips();
    void encodeDrops_data();
    void encodeDrops();
    void decodeDrops_data();
    void decodeDrops();
};

// Texts whose every character has a code from 0 to 170: encoded form and back.
void TestEncoding::roundTrip_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("encoded");

    QTest::newRow("empty") << QString() << QString();
    // The bytes of "abc" are 97, 98 and 99, and adding 85 gives 182, 183 and 184.
    QTest::newRow("abc") << QStringLiteral("abc") << codes({182, 183, 184});
    // "D" is 68, and 68 + 85 = 153, which is byte 0x99 and prints as "™".
    QTest::newRow("key name") << QStringLiteral("Duration") << QStringLiteral(u"™ÊÇ¶É¾ÄÃ");
    // "8" (56) lands on 0x8D, one of the undefined bytes.
    QTest::newRow("dotted date with 8s") << QStringLiteral("28.08.2026") << QStringLiteral(u"‡\u008Dƒ…\u008Dƒ‡…‡‹");
    // "/" is 47, giving 132 (0x84, "„"); "1" is 49, giving 134 ("†"); "2" is 50, giving 135 ("‡").
    QTest::newRow("slashed date with 8s") << QStringLiteral("8/18/28") << QStringLiteral(u"\u008D„†\u008D„‡\u008D");
    // NUL is kept: 0 becomes 85 ("U"), and space (32) becomes 117 ("u").
    QTest::newRow("NUL and space") << QStringLiteral(u"\u0000 ") << codes({85, 117});
    // "€" is byte 0x80 (128), and 128 + 85 = 213, which is "Õ".
    QTest::newRow("euro sign") << QStringLiteral(u"€") << QStringLiteral(u"Õ");
    QTest::newRow("undefined byte 0x81") << QStringLiteral(u"\u0081") << QStringLiteral(u"Ö");
    // "™" is byte 0x99 (153), and 153 + 85 = 238, which is "î".
    QTest::newRow("trade mark sign") << QStringLiteral(u"™") << QStringLiteral(u"î");
    QTest::newRow("code 170 is the last kept") << QStringLiteral(u"ª") << QStringLiteral(u"ÿ");
}

void TestEncoding::roundTrip()
{
    QFETCH(QString, plain);
    QFETCH(QString, encoded);
    QCOMPARE(EncodeSetting(plain), encoded);
    QCOMPARE(DecodeSetting(encoded), plain);
}

void TestEncoding::everyCodeUpTo170RoundTrips()
{
    QString all;
    QString allEncoded;
    // Each code is checked alone and then inside one long text, so no character's encoding depends
    // on its neighbours.
    for (int code = 0; code <= 170; ++code) {
        const QString one(cp(code));
        QCOMPARE(EncodeSetting(one), QString(cp(code + 85)));
        QCOMPARE(DecodeSetting(EncodeSetting(one)), one);
        all.append(cp(code));
        allEncoded.append(cp(code + 85));
    }
    QCOMPARE(EncodeSetting(all), allEncoded);
    QCOMPARE(DecodeSetting(allEncoded), all);
}

void TestEncoding::encodeDrops_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("encoded");

    // Codes 171 to 255 would go past 255, so they vanish while "a" and "c" on either side are
    // kept.
    for (int code = 171; code <= 255; ++code) {
        QTest::addRow("code %d between a and c", code) << (u'a' + QString(cp(code)) + u'c') << codes({182, 184});
    }
    QTest::newRow("several, order kept") << QStringLiteral(u"«a¬b\u00FFc") << codes({182, 183, 184});
    // Characters Windows-1252 cannot hold become "?" (63) first.
    QTest::newRow("CJK character") << QStringLiteral(u"a中c") << codes({182, 63 + 85, 184});
    // Byte 0x80 is the euro sign, so U+0080 is no Windows-1252 character and becomes "?" (63 + 85
    // = 148).
    QTest::newRow("C1 control that is no undefined byte") << QStringLiteral(u"\u0080") << codes({63 + 85});
    QTest::newRow("Latin Extended-A") << QStringLiteral(u"Ā") << codes({63 + 85});
}

void TestEncoding::encodeDrops()
{
    QFETCH(QString, plain);
    QFETCH(QString, encoded);
    QCOMPARE(EncodeSetting(plain), encoded);
}

void TestEncoding::decodeDrops_data()
{
    QTest::addColumn<QString>("encoded");
    QTest::addColumn<QString>("plain");

    // Codes 0 to 84 would fall below zero, so they are dropped and only "a" and "c" remain.
    for (int code = 0; code < 85; ++code)
        QTest::addRow("code %d between a and c", code) << codes({182, code, 184}) << QStringLiteral("ac");
    // 85 lowers to 0, so the result is a one-character text holding NUL, not an empty text.
    QTest::newRow("code 85 is the first kept") << codes({85}) << QString(QChar(u'\0'));
    // 1, 84, 0 and 70 are all under 85 and drop out wherever they stand.
    QTest::newRow("several, order kept") << codes({1, 182, 84, 183, 0, 184, 70}) << QStringLiteral("abc");
    // Not in the code page: read as "?" (63), which falls below zero.
    QTest::newRow("CJK character") << QStringLiteral(u"¶中¸") << QStringLiteral("ac");
}

void TestEncoding::decodeDrops()
{
    QFETCH(QString, encoded);
    QFETCH(QString, plain);
    QCOMPARE(DecodeSetting(encoded), plain);
}

QTEST_GUILESS_MAIN(TestEncoding)
#include "tst_encoding.moc"
