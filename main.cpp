// SPDX-License-Identifier: MIT
#include "ui/Pictures.h"
#include "ui/Program.h"
#include "ui/SessionBus.h"
#include "ui/StartupFailure.h"

#include <QApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

// While the application object connects to the display, the toolkit's own
// messages are held back: if it cannot start it would print several lines
// and abort, where one plain line and a clean exit serve the user. The held
// messages tell which line that is: no display, or no platform plugin.
QString heldMessages;
std::mutex heldMessagesMutex; // the toolkit's own threads may report too

void startupMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    const std::lock_guard lock(heldMessagesMutex);
    heldMessages += message;
    heldMessages += u'\n';
    if (type == QtFatalMsg) {
        std::fputs(StartupFailure::line(heldMessages).constData(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    SessionBus::passOverIfSilent();
    const QtMessageHandler previous = qInstallMessageHandler(startupMessages);
    QApplication app(argc, argv);
    qInstallMessageHandler(previous);
    heldMessages = QString();

    QApplication::setQuitOnLastWindowClosed(false);
    // Every window and message box carries the program's icon, also those
    // shown before any window of the program is open.
    QApplication::setWindowIcon(Pictures::appIcon());
    // Lets the desktop match the windows to the installed desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral(VX_APP_ID));
    Program::StartProgram();
    return app.exec();
}
