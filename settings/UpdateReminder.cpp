// SPDX-License-Identifier: MIT
#include "settings/UpdateReminder.h"

#include "settings/modSettings.h"

#include <QCalendar>
#include <QRegularExpression>

#include <cstdlib>

namespace {

const QString DurationKey = QStringLiteral("Duration");

// Whether the question has been put in this run. The reminder runs twice in
// a start (start-up, then the main window's load); when the store cannot be
// written the second run still finds the old date, yet asks nothing.
bool s_askedThisRun = false;

// Days either side of today within which the reminder stays quiet.
constexpr qint64 QuietDays = 14;

bool hasTwoDigitYear(const QString &format)
{
    return format.contains(QLatin1String("yy")) && !format.contains(QLatin1String("yyyy"));
}

} // namespace

namespace UpdateReminder {

const QString Question =
    QStringLiteral("There maybe an update to this software available\rDo you want to check for an update?");

QString DateText(const QDate &date, const QLocale &locale)
{
    // Where the short date holds digits or marks that the settings encoding
    // cannot carry (Arabic, Persian, Burmese, Bengali and other scripts), it
    // would never read back; ISO 8601 carries it instead.
    const QString text = locale.toString(date, QLocale::ShortFormat);
    if (modSettings::DecodeSetting(modSettings::EncodeSetting(text)) == text && LocaleDate(text, date, locale) == date)
        return text;
    const QString iso = date.toString(Qt::ISODate);
    if (!iso.isEmpty())
        return iso;
    // Qt writes ISO 8601 for the years 0 to 9999 only; past them (a clock
    // set far ahead) the same form with the year's every digit.
    return QStringLiteral("%1-%2-%3")
        .arg(date.year())
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QDate StoredDate(const QString &text, const QDate &today, const QLocale &locale)
{
    const QDate inLocale = LocaleDate(text, today, locale);
    if (inLocale.isValid())
        return inLocale;
    // The form a date takes when the short date cannot be stored as it is;
    // exactly ten characters, so no other format's text is taken for it.
    if (text.size() == 10)
        return QDate::fromString(text, Qt::ISODate);
    // A year past 9999 (or before the year 0), as DateText writes it.
    static const QRegularExpression longYear(QStringLiteral("^(-?[0-9]{4,9})-([0-9]{2})-([0-9]{2})$"));
    const QRegularExpressionMatch match = longYear.match(text);
    if (!match.hasMatch())
        return {};
    const int year = match.captured(1).toInt();
    if (year >= 0 && year <= 9999)
        return {};
    return QDate(year, match.captured(2).toInt(), match.captured(3).toInt());
}

QDate LocaleDate(const QString &text, const QDate &today, const QLocale &locale)
{
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!hasTwoDigitYear(format))
        return locale.toDate(text, format);

    // Qt reads "yy" as 19yy. The fields are read under the Julian calendar,
    // where every fourth year is a leap year, so that 29 February of a year
    // ending in 00 (valid in 2000, not in 1900) gets through; the century is
    // chosen afterwards.
    const QCalendar julian(QCalendar::System::Julian);
    const QDate read = locale.toDate(text, format, julian);
    if (!read.isValid())
        return {};
    const QCalendar::YearMonthDay fields = julian.partsFromDate(read);
    const int yearInCentury = ((fields.year % 100) + 100) % 100;
    const int century = today.year() - ((today.year() % 100) + 100) % 100;

    QDate nearest;
    for (const int start : {century - 100, century, century + 100}) {
        const QDate candidate(start + yearInCentury, fields.month, fields.day);
        if (candidate.isValid()
            && (!nearest.isValid() || std::abs(candidate.daysTo(today)) < std::abs(nearest.daysTo(today))))
            nearest = candidate;
    }
    return nearest;
}

Action DecideReminder(const QString &stored, const QDate &today, const QLocale &locale)
{
    if (stored.isEmpty())
        return Action::StoreToday;
    // A value that reads as no date (another date format, an edited file)
    // would otherwise stop the reminder for good; today's date replaces it.
    const QDate date = StoredDate(stored, today, locale);
    if (!date.isValid())
        return Action::StoreToday;
    const qint64 days = today.daysTo(date);
    return (days >= -QuietDays && days <= QuietDays) ? Action::Nothing : Action::Ask;
}

void CheckUpdateReminder(const QDate &today, const std::function<bool(const QString &question)> &askUser,
                         const std::function<void()> &openDownloadPage, const QLocale &locale)
{
    switch (DecideReminder(modSettings::ReadSetting(DurationKey), today, locale)) {
    case Action::Nothing:
        return;
    case Action::StoreToday:
        modSettings::WriteSetting(DurationKey, DateText(today, locale));
        return;
    case Action::Ask: {
        if (s_askedThisRun)
            return;
        s_askedThisRun = true;
        // Both answers restart the fortnight, so today's date is kept before
        // the question. A store that takes no date gets no question either:
        // it would come at every start, since nothing could remember the
        // answer; the run goes on as if the date were kept in memory.
        if (!modSettings::WriteSetting(DurationKey, DateText(today, locale)))
            return;
        const bool yes = askUser && askUser(Question);
        // The page opens only after the date was stored.
        if (yes && openDownloadPage)
            openDownloadPage();
        return;
    }
    }
}

void CheckUpdateReminder(const QDate &today, const std::function<bool(const QString &question)> &askUser,
                         const std::function<void()> &openDownloadPage)
{
    CheckUpdateReminder(today, askUser, openDownloadPage, QLocale::system());
}

void resetForTests() { s_askedThisRun = false; }

} // namespace UpdateReminder
