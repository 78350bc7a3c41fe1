#pragma once

#include <QDate>
#include <QString>

#include <functional>

// About once a fortnight, the offer to look for a newer version.
namespace UpdateReminder {

// The question, with one carriage return between its two lines.
extern const QString Question;

// Runs the reminder for `today`. `askUser` shows the question and returns
// true for Yes; `openDownloadPage` opens the download page.
void CheckUpdateReminder(const QDate &today, const std::function<bool(const QString &question)> &askUser,
                         const std::function<void()> &openDownloadPage);

} // namespace UpdateReminder
