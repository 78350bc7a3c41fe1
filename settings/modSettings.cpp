#include "modSettings.h"

namespace modSettings {
QString EncodeSetting(const QString &text) { return text; }
QString DecodeSetting(const QString &text) { return text; }
QString ReadSetting(const QString &) { return {}; }
void WriteSetting(const QString &, const QString &) {}
} // namespace modSettings
