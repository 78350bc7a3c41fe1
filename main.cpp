#include "ui/Pictures.h"
#include "ui/Program.h"
#include "ui/SessionBus.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// While the application object connects to the display, the toolkit's own
// messages are held back: if no display can be opened it would print several
// lines and abort, where one plain line and a clean exit serve the user.
void startupMessages(QtMsgType type, const QMessageLogContext &, const QString &)
{
    if (type == QtFatalMsg) {
        std::fputs("ZIVavaZozorizoz: cannot open a display; the program needs a graphical desktop to run.\n", stderr);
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

    QApplication::setQuitOnLastWindowClosed(false);
    // Every window and message box carries the program's icon, also those
    // shown before any window of the program is open.
    QApplication::setWindowIcon(Pictures::appIcon());
    // Lets the desktop match the windows to the installed desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral(VX_APP_ID));
    Program::StartProgram();
    return app.exec();
}
