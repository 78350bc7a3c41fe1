// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "settings/SettingEncoding.h"

// The per-user settings store: one section, "Settings", under the program's
// application name. Key names and values are stored in their encoded form
// (EncodeSetting, DecodeSetting: SettingEncoding).
namespace modSettings {

// Reads a value by its plain key name; an absent key, or a store that cannot
// be read, gives the empty text.
QString ReadSetting(const QString &key);

// Stores a value under its plain key name; the file is on disk when this
// returns. A store that cannot be written is passed over silently: the
// result says whether the value was kept.
bool WriteSetting(const QString &key, const QString &value);

#ifdef Q_OS_WIN
// Tests: the registry key (such as HKEY_CURRENT_USER\Software\Tests\<id>)
// that stands in for HKEY_CURRENT_USER\Software; empty restores the real one.
void setRegistryRootForTests(const QString &root);
#endif

} // namespace modSettings
