// SPDX-License-Identifier: MIT
// Fuzz target: the settings encoding never fails, never grows a text, and
// gives back every text made of characters with codes 0 to 170.

#include "settings/SettingEncoding.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// The characters of Windows-1252 bytes 0x80..0x9F; the five undefined bytes
// stand for the control characters of the same number.
constexpr std::array<char16_t, 32> HighBytes = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QChar characterOf(int code)
{
    if (code >= 0x80 && code < 0xA0)
        return QChar(HighBytes[static_cast<std::size_t>(code - 0x80)]);
    return QChar(static_cast<char16_t>(code));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using modSettings::DecodeSetting;
    using modSettings::EncodeSetting;

    // Any UTF-16 text, unpaired surrogates included.
    QString any;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        any.append(QChar(static_cast<char16_t>(data[i] | (data[i + 1] << 8))));
    const QString encoded = EncodeSetting(any);
    const QString decoded = DecodeSetting(any);
    if (encoded.size() > any.size() || decoded.size() > any.size())
        std::abort();
    (void)DecodeSetting(encoded);

    // The same bytes as codes 0 to 170: the text survives the round trip,
    // and its encoded form is as long as the text.
    QString keepable;
    for (std::size_t i = 0; i < size; ++i)
        keepable.append(characterOf(data[i] % 171));
    const QString stored = EncodeSetting(keepable);
    if (stored.size() != keepable.size() || DecodeSetting(stored) != keepable)
        std::abort();
    return 0;
}
