// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QLatin1StringView>
#include <QStringView>

#include <optional>

// The one line the program prints when the application object cannot be made,
// in place of the toolkit's own lines.
namespace StartupFailure {

namespace Detail {

// The plugin named after `phrase`, as in `Could not find the Qt platform
// plugin "xcb" in ""`; nothing when the text does not have the phrase.
inline std::optional<QByteArray> pluginNamedAfter(QStringView text, QLatin1StringView phrase)
{
    const qsizetype at = text.indexOf(phrase);
    if (at < 0)
        return std::nullopt;
    const qsizetype start = at + phrase.size();
    const qsizetype end = text.indexOf(u'"', start);
    return end < 0 ? QByteArray() : text.mid(start, end - start).toUtf8();
}

} // namespace Detail

// `toolkitMessages` is every message the toolkit gave while it set up, the
// fatal one last. Qt ends every failure to reach the display with the same
// fatal message; the warnings before it tell a display that cannot be
// reached from a platform plugin that is missing or broken.
inline QByteArray line(QStringView toolkitMessages)
{
    const QByteArray display =
        "ZIVavaZozorizoz: cannot open a display; the program needs a graphical desktop to run.\n";

    // The platform plugins are a package of their own on Debian; Wayland's
    // comes with the Wayland support.
    const auto plugin = [](const QByteArray &name) {
        return "the Qt platform plugin" + (name.isEmpty() ? QByteArray() : " \"" + name + '"') + " for the display";
    };
    const auto package = [](const QByteArray &name) {
        return QByteArray(name.startsWith("wayland") ? "qt6-wayland" : "qt6-qpa-plugins");
    };

    if (const auto missing =
            Detail::pluginNamedAfter(toolkitMessages, QLatin1StringView("Could not find the Qt platform plugin \""))) {
        return "ZIVavaZozorizoz: " + plugin(*missing) + " is not installed; install the Debian package "
               + package(*missing) + ".\n";
    }

    // A plugin that loads but cannot connect says so first (X11, Wayland).
    if (toolkitMessages.contains(QLatin1StringView("could not connect to display"))
        || toolkitMessages.contains(QLatin1StringView("Failed to create wl_display"))) {
        return display;
    }
    if (const auto broken =
            Detail::pluginNamedAfter(toolkitMessages, QLatin1StringView("Could not load the Qt platform plugin \""))) {
        return "ZIVavaZozorizoz: " + plugin(*broken) + " could not be loaded; reinstall the Debian package "
               + package(*broken) + ".\n";
    }
    return display;
}

} // namespace StartupFailure
