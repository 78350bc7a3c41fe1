#include "UpdateReminder.h"

namespace UpdateReminder {
const QString Question = QStringLiteral("There maybe an update to this software available\rDo you want to check for an update?");
void CheckUpdateReminder(const QDate &, const std::function<bool(const QString &)> &, const std::function<void()> &) {}
} // namespace UpdateReminder
