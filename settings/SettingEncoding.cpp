// SPDX-License-Identifier: MIT
#include "settings/SettingEncoding.h"

#include <array>

namespace {

// Windows-1252 is the code page of the stored text, whatever the system's own
// locale. Bytes 0xA0..0xFF are the Latin-1 characters of the same number; this
// table holds 0x80..0x9F. The five bytes the code page leaves undefined stand
// for the control characters of the same number, so they survive a round trip.
constexpr std::array<char16_t, 32> HighBytes = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80..0x87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 0x88..0x8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90..0x97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 0x98..0x9F
};

constexpr int QuestionMark = 0x3F;

// The Windows-1252 byte of a character; one the code page cannot hold
// becomes "?", as the platform's own conversion does.
int byteOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (std::size_t i = 0; i < HighBytes.size(); ++i) {
        if (HighBytes[i] == u)
            return 0x80 + static_cast<int>(i);
    }
    return QuestionMark;
}

QChar charOf(int byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return QChar(HighBytes[static_cast<std::size_t>(byte - 0x80)]);
    return QChar(static_cast<char16_t>(byte));
}

// Moves every character's code by `shift`; a character whose new code is no
// byte any more is left out.
QString shifted(const QString &text, int shift)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const int code = byteOf(c) + shift;
        if (code >= 0 && code <= 0xFF)
            result.append(charOf(code));
    }
    return result;
}

} // namespace

namespace modSettings {

QString EncodeSetting(const QString &text) { return shifted(text, 85); }

QString DecodeSetting(const QString &text) { return shifted(text, -85); }

} // namespace modSettings
