// SPDX-License-Identifier: MIT
// The one line printed when the toolkit cannot start, chosen from what Qt
// 6.4 reports in each case (its messages as it gives them to the handler).

#include "ui/StartupFailure.h"

#include <QtTest>

namespace {

// Qt's last word whenever no platform plugin could start; the list of
// plugins follows only when some are installed.
const QString fatal = QStringLiteral("This application failed to start because no Qt platform plugin could be "
                                     "initialized. Reinstalling the application may fix this problem.\n");
// This text follows `fatal` only when some plugins are installed; the "no platform plugin
// installed" row leaves it out.
const QString available = QStringLiteral(
    "\nAvailable platform plugins are: minimal, linuxfb, offscreen, xcb, eglfs, vnc, vkkhrdisplay, minimalegl.\n");

// The expected line for every failure caused by a missing or silent display, and also for any
// message the chooser does not recognise.
const QByteArray noDisplay = "ZIVavaZozorizoz: cannot open a display; the program needs a graphical desktop to run.\n";

} // namespace

class TestStartupFailure : public QObject
{
    Q_OBJECT

private slots:
    void line_data()
    {
        QTest::addColumn<QString>("messages");
        QTest::addColumn<QByteArray>("expected");

        // Each row's messages are the handler's texts joined in the order they arrive.
        QTest::newRow("no DISPLAY")
            << "could not connect to display \n"
               "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found.\n"
                   + fatal + available
            << noDisplay;
        // A display that is named but does not answer gets the same line as no display at all.
        QTest::newRow("display that does not answer")
            << "could not connect to display :99\n"
               "Could not load the Qt platform plugin \"xcb\" in \"/nonexistent\" even though it was found.\n"
                   + fatal + available
            << noDisplay;
        // A failed Wayland connection is treated like a missing X display.
        QTest::newRow("no Wayland compositor")
            << "Failed to create wl_display (No such file or directory)\n"
               "Could not load the Qt platform plugin \"wayland\" in \"\" even though it was found.\n"
                   + fatal + available
            << noDisplay;
        // "Could not find" means the plugin is absent. The line names the plugin from the quotes
        // and the package that provides it.
        QTest::newRow("no platform plugin installed")
            << "Could not find the Qt platform plugin \"xcb\" in \"/nonexistent\"\n" + fatal
            << QByteArray("ZIVavaZozorizoz: the Qt platform plugin \"xcb\" for the display is not installed; "
                          "install the Debian package qt6-qpa-plugins.\n");
        // The Wayland plugin maps to a different package from xcb. The plugin list that follows
        // does not change the result.
        QTest::newRow("Wayland's plugin not installed")
            << "Could not find the Qt platform plugin \"wayland\" in \"\"\n" + fatal + available
            << QByteArray("ZIVavaZozorizoz: the Qt platform plugin \"wayland\" for the display is not installed; "
                          "install the Debian package qt6-wayland.\n");
        // The same "Could not load" message as in the first rows, but with no connection error
        // before it. That sets this case apart: the plugin was found, but it fails to load.
        QTest::newRow("plugin there but its libraries missing")
            << "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found.\n" + fatal + available
            << QByteArray("ZIVavaZozorizoz: the Qt platform plugin \"xcb\" for the display could not be loaded; "
                          "reinstall the Debian package qt6-qpa-plugins.\n");
        // Text that matches no known case falls back to the display line.
        QTest::newRow("any other fatal message")
            << QStringLiteral("Cannot create platform OpenGL context\n") << noDisplay;
    }

    void line()
    {
        QFETCH(QString, messages);
        QFETCH(QByteArray, expected);
        // The result is compared byte for byte, including the trailing newline.
        QCOMPARE(StartupFailure::line(messages), expected);
    }
};

// No GUI application is created, since line() only works on text.
QTEST_GUILESS_MAIN(TestStartupFailure)
#include "tst_startup_failure.moc"
