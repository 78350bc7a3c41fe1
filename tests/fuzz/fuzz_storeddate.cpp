// SPDX-License-Identifier: MIT
// Fuzz target: reading the reminder's stored date, in every locale Qt knows,
// on any day from 1900 to past the year 10000.
// Any stored text is either read as a date or replaced, and never throws;
// the text the reminder keeps for a date always reads back as that date
// after the settings encoding.

#include "settings/SettingEncoding.h"
#include "settings/UpdateReminder.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

const QList<QLocale> &allLocales()
{
    static const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    return locales;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 6)
        return 0;
    const QList<QLocale> &locales = allLocales();
    const QLocale &locale = locales.at((data[0] | (data[1] << 8)) % locales.size());
    // Days from 1 January 1900, within about 10,900 years: past 9999-12-31
    // too, where Qt's ISO 8601 form gives nothing.
    const int offset = (data[2] | (data[3] << 8) | (data[4] << 16)) % 4000000;
    const QDate today = QDate(1900, 1, 1).addDays(offset);
    const QDate other = today.addDays(static_cast<std::int8_t>(data[5]) * 7);
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 6), qsizetype(size - 6));

    try {
        // Whatever is stored: a date, or an action that replaces it.
        const UpdateReminder::Action action = UpdateReminder::DecideReminder(text, today, locale);
        const QDate read = UpdateReminder::StoredDate(text, today, locale);
        if (read.isValid() == (action == UpdateReminder::Action::StoreToday) && !text.isEmpty())
            std::abort();

        // What the reminder keeps reads back, through the encoding.
        for (const QDate &date : {today, other}) {
            const QString kept =
                modSettings::DecodeSetting(modSettings::EncodeSetting(UpdateReminder::DateText(date, locale)));
            if (UpdateReminder::StoredDate(kept, date, locale) != date)
                std::abort();
        }
    } catch (...) {
        std::abort();
    }
    return 0;
}
