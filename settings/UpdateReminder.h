// SPDX-License-Identifier: MIT
#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

#include <functional>

// About once a fortnight, the offer to look for a newer version.
namespace UpdateReminder {

// The question, with one carriage return between its two lines.
extern const QString Question;

// Runs the reminder for `today`. The question comes at most once in a run,
// whatever the store does, and only when today's date could be stored (it
// is stored before the question): a store that takes no date never asks. `askUser` shows the question and returns
// true for Yes; `openDownloadPage` opens the download page.
void CheckUpdateReminder(const QDate &today, const std::function<bool(const QString &question)> &askUser,
                         const std::function<void()> &openDownloadPage);

// The same, with the dates written and read in `locale`'s short date format
// (the form above uses the system's locale).
void CheckUpdateReminder(const QDate &today, const std::function<bool(const QString &question)> &askUser,
                         const std::function<void()> &openDownloadPage, const QLocale &locale);

// What the reminder does with the value it finds stored.
enum class Action {
    Nothing,    // the stored date lies within 14 days of today, either side
    StoreToday, // nothing usable stored: keep today's date, without a word
    Ask,        // due: keep today's date, then ask
};

Action DecideReminder(const QString &stored, const QDate &today, const QLocale &locale);

// The text a date is kept as: `locale`'s short date format, or ISO 8601
// (yyyy-MM-dd) where that format would not survive the settings encoding;
// a year past 9999 is written with all its digits (10000-01-05).
QString DateText(const QDate &date, const QLocale &locale);

// A stored text read back: by `locale`'s short date format, else as ISO 8601
// (with a longer year past 9999); an invalid date when it is neither.
QDate StoredDate(const QString &text, const QDate &today, const QLocale &locale);

// A text read by `locale`'s short date format only; an invalid date when it
// is no date in that format. A two-digit year is taken in the century that
// puts the date nearest `today`.
QDate LocaleDate(const QString &text, const QDate &today, const QLocale &locale);

// Tests: forgets that the question was put in this run.
void resetForTests();

} // namespace UpdateReminder
