// SPDX-License-Identifier: MIT
#include "ui/Program.h"

#include "engine/Random.h"
#include "settings/UpdateReminder.h"
#include "ui/Dialogs.h"
#include "ui/InstanceLock.h"
#include "ui/Widgets.h"
#include "ui/frmAbout.h"
#include "ui/frmDisplay.h"
#include "ui/frmMain.h"
#include "ui/frmNagScreen2.h"
#include "web/modHelp.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDate>
#include <QGuiApplication>
#include <QPixmapCache>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define VX_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VX_LEAK_CHECKED 1
#endif
#endif
#ifndef VX_LEAK_CHECKED
#define VX_LEAK_CHECKED 0
#endif
#if VX_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace Program {
namespace {

QPointer<frmMain> s_main;
QPointer<frmDisplay> s_display;
QPointer<frmNagScreen2> s_nag;
QPointer<frmAbout> s_about;
bool s_ending = false;
bool s_exited = false;

std::function<void(int)> &exitHook()
{
    static std::function<void(int)> hook;
    return hook;
}

std::function<bool()> &instanceCheck()
{
    static std::function<bool()> check;
    return check;
}

bool anotherCopyRunning()
{
    if (instanceCheck())
        return instanceCheck()();
    return !InstanceLock::tryAcquire(InstanceLock::pathFor(QCoreApplication::applicationName()));
}

// A copy the user made belongs to the desktop and should outlive the
// program. The platform hands the clipboard to the desktop's clipboard
// manager, where one runs, only while the application object is being
// destroyed; so when the program owns the clipboard that object goes first.
// Without a copy of ours there is nothing to hand over and no time is spent.
void handOverClipboard()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!qobject_cast<QGuiApplication *>(app) || !QGuiApplication::clipboard()->ownsClipboard())
        return;
    // The object lives in main()'s frame, which the process never returns
    // to: it ends right after this. Every window is closed by now.
    app->~QCoreApplication();
}

[[noreturn]] void endProcess(int status)
{
    // Every setting is already on disk when it is written; nothing else
    // needs saving, and no handler may run after this point.
    handOverClipboard();
    std::fflush(nullptr);
#if VX_LEAK_CHECKED
    // _Exit skips the leak checker's own run at exit: a sanitizer build
    // looks for leaks here instead.
    __lsan_do_leak_check();
#endif
    std::_Exit(status);
}

// Every window loaded at this moment, visible or hidden.
QList<QPointer<QWidget>> loadedWindows() { return {s_about.data(), s_display.data(), s_main.data(), s_nag.data()}; }

template <typename Form>
Form *firstUse(QPointer<Form> &slot)
{
    if (!slot)
        slot = new Form;
    return slot;
}

// Makes the closing window the active window once the window that closed is
// gone, if it is then the only window of the program on screen. A window
// manager may refuse or delay the first request (a window closing is still
// being unmapped, or focus moves to another window by its own rule), so the
// request is repeated until the window is active, for a short while.
void takeFocusWhenAlone(const QPointer<frmNagScreen2> &window, int triesLeft = 20)
{
    if (!window || !window->isVisible() || s_ending || window->isActiveWindow())
        return;
    for (const QPointer<QWidget> &other : loadedWindows()) {
        if (other && other != window && other->isVisible())
            return; // another window came back in place of the one that closed
    }
    if (QApplication::activeModalWidget())
        return;
    window->raise();
    window->activateWindow();
    if (triesLeft > 0)
        QTimer::singleShot(100, window, [window, triesLeft] { takeFocusWhenAlone(window, triesLeft - 1); });
}

} // namespace

frmMain *mainForm() { return firstUse(s_main); }
frmDisplay *displayForm() { return firstUse(s_display); }
frmNagScreen2 *nagForm() { return firstUse(s_nag); }

frmMain *loadedMain() { return s_main; }
frmDisplay *loadedDisplay() { return s_display; }
frmNagScreen2 *loadedNag() { return s_nag; }

void showReading(const Reading &reading, const DominoPictures &pictures)
{
    frmDisplay *display = displayForm();
    display->showReading(reading, pictures);
    if (s_main)
        s_main->hide();
    // Building the closing window here would only hide it again: it is
    // hidden if it is loaded, and loaded when it is first shown.
    if (s_nag)
        s_nag->hide();
    display->show();
    Widgets::centreOnScreen(display);
}

void backToMain(QWidget *readingWindow)
{
    // Main window first: its Ready look must be in place before it shows.
    const bool mainExisted = s_main != nullptr;
    frmMain *main = mainForm();
    main->setReadyLook();
    readingWindow->close(); // shows the closing window for a moment
    main->show();
    if (!mainExisted)
        Widgets::centreOnScreen(main);
    nagForm()->hide();
}

void showAbout(QWidget *owner)
{
    if (s_about)
        return;
    auto *about = new frmAbout(owner);
    s_about = about;
    // Its window is the owner's child on every platform (on Wayland the
    // compositor learns it only through the window's transient parent).
    if (owner) {
        about->winId();
        if (QWindow *ownerWindow = owner->window()->windowHandle(); ownerWindow && about->windowHandle())
            about->windowHandle()->setTransientParent(ownerWindow);
    }
    about->exec();
    delete s_about;
}

void StartProgram()
{
    if (anotherCopyRunning()) {
        Dialogs::message(nullptr, {QStringLiteral("Application is already running"), Widgets::AppTitle,
                                   QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok});
        EndProgram();
        return;
    }
    // The windows on screen at any one time need a fraction of the pixmap
    // cache's default 10 MB (what the style keeps there: ui/ButtonStyle.cpp).
    QPixmapCache::setCacheLimit(1024);
    Random::seedFromClock();
    CheckUpdateReminder();
    frmMain *main = mainForm();
    main->show();
    Widgets::centreOnScreen(main);
    main->CoBrand_Randomize();
}

void EndProgram()
{
    s_ending = true;
    for (const QPointer<QWidget> &window : loadedWindows()) {
        if (window)
            window->close();
    }
    s_main = nullptr;
    s_display = nullptr;
    s_nag = nullptr;
    if (s_exited)
        return;
    s_exited = true;
    if (exitHook())
        exitHook()(0);
    else
        endProcess(0);
}

bool isEnding() { return s_ending; }

void closeHandling(QWidget *closing)
{
    // During the final sweep nothing shown here would survive, so skip it.
    if (!s_ending) {
        frmNagScreen2 *nag = nagForm();
        nag->show();
        Widgets::centreOnScreen(nag);
        // Shown without taking activation, as when it comes over a window
        // that stays open; but the window that had the keyboard has closed,
        // and when nothing else of the program comes back in its place the
        // closing window takes the keyboard.
        QTimer::singleShot(0, nag, [window = QPointer<frmNagScreen2>(nag)] { takeFocusWhenAlone(window); });
    }
    if (closing == s_main)
        s_main = nullptr;
    if (closing == s_display)
        s_display = nullptr;
}

void CheckUpdateReminder()
{
    UpdateReminder::CheckUpdateReminder(
        QDate::currentDate(),
        [](const QString &question) {
            const auto answer = Dialogs::message(nullptr, {question, Widgets::AppTitle, QMessageBox::Information,
                                                           QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes});
            return answer == QMessageBox::Yes;
        },
        &modHelp::OpenDownloadPage);
}

void setExitForTests(std::function<void(int)> hook) { exitHook() = std::move(hook); }

void setInstanceCheckForTests(std::function<bool()> check) { instanceCheck() = std::move(check); }

void resetForTests()
{
    s_ending = true; // close quietly
    for (const QPointer<QWidget> &window : loadedWindows()) {
        if (window) {
            window->hide();
            delete window;
        }
    }
    s_ending = false;
    s_exited = false;
}

} // namespace Program
