// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The encoded form in which the settings store (modSettings) keeps key names
// and values: each character's Windows-1252 code, whatever the system's own
// locale, moved by a fixed amount. Only text; nothing here reads or writes a
// file.
namespace modSettings {

// The fixed shift of every Windows-1252 code by +85 (encode) or -85
// (decode); a character whose shifted code leaves 0..255 is dropped.
QString EncodeSetting(const QString &text);
QString DecodeSetting(const QString &text);

} // namespace modSettings
