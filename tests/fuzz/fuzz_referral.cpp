// SPDX-License-Identifier: MIT
// Fuzz target: whatever five texts are put into the form's fields, each is
// cut at a character boundary within its field's length, and the request
// address carries exactly the keys taf1 to taf6 in order, each value decodes
// back to its text, and the address stays within what the browser's launcher
// takes.

#include "web/modHelp.h"
#include "web/modTellAFriend.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Reads code points three bytes at a time, skipping the surrogate range so
// that every text is valid; a zero code point ends the current field. Each
// text is then cut to its field's length as the fields cut what is pasted or
// typed beyond it, which may fall inside a character of two UTF-16 units.
struct Texts
{
    std::array<QString, 5> fields;

    Texts(const std::uint8_t *data, std::size_t size)
    {
        const std::array<int, 5> limits = {modTellAFriend::NameMaxLength, modTellAFriend::EmailMaxLength,
                                           modTellAFriend::MessageMaxLength, modTellAFriend::NameMaxLength,
                                           modTellAFriend::EmailMaxLength};
        std::array<QString, 5> raw;
        std::size_t field = 0;
        for (std::size_t i = 0; i + 2 < size && field < raw.size(); i += 3) {
            char32_t code = (char32_t(data[i]) << 16 | char32_t(data[i + 1]) << 8 | data[i + 2]) % 0x110000;
            if (code == 0) {
                ++field;
                continue;
            }
            if (code >= 0xD800 && code <= 0xDFFF)
                code -= 0x800;
            // A little beyond the limit is enough to reach every way of cutting.
            if (raw[field].size() <= limits[field] + 2)
                raw[field] += QString::fromUcs4(&code, 1);
        }
        for (std::size_t f = 0; f < raw.size(); ++f) {
            fields[f] = modTellAFriend::cutToLength(raw[f], limits[f]);
            // Cut between characters, as little as that allows.
            if (!raw[f].startsWith(fields[f]) || fields[f].size() > limits[f] || !fields[f].isValidUtf16())
                std::abort();
            if (fields[f].size() < std::min<qsizetype>(raw[f].size(), limits[f] - 1))
                std::abort();
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const Texts texts(data, size);
    const modTellAFriend::Referral referral{texts.fields[0], texts.fields[1], texts.fields[2], texts.fields[3],
                                            texts.fields[4]};
    const QString address = modTellAFriend::referralUrl(referral);
    if (address.size() > modTellAFriend::LongestRequest)
        std::abort();

    const QString start = modHelp::webBaseUrl() + QStringLiteral("/vxzs-refer-a-friend.php?");
    if (!address.startsWith(start))
        std::abort();
    const QList<QStringView> pairs = QStringView(address).mid(start.size()).split(u'&');
    if (pairs.size() != 6)
        std::abort();
    const std::array<QString, 6> expected = {texts.fields[0], texts.fields[1], texts.fields[2],
                                             texts.fields[3], texts.fields[4], modHelp::programPageAddress()};
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        const QString key = QStringLiteral("taf%1=").arg(i + 1);
        if (!pairs[i].startsWith(key))
            std::abort();
        const QByteArray value = pairs[i].mid(key.size()).toLatin1();
        if (QString::fromUtf8(QByteArray::fromPercentEncoding(value)) != expected[std::size_t(i)])
            std::abort();
    }
    return 0;
}
