// SPDX-License-Identifier: MIT
#pragma once

// Support for the window tests. UiSeams replaces the seams: the browser,
// message boxes, process exit, the instance check and the settings location,
// so that a test sees what leaves the program and nothing reaches the real
// desktop or the user's files. The UiTest helpers find controls and drive the
// windows as a user would.

#include "engine/Random.h"
#include "tests/settings/TestRegistry.h"
#include "ui/Dialogs.h"
#include "ui/Program.h"
#include "ui/frmAbout.h"
#include "ui/frmDisplay.h"
#include "ui/frmMain.h"
#include "ui/frmNagScreen2.h"
#include "web/modHelp.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <vector>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// Old 16-bit pointer words that windows.h still defines as macros.
#undef near
#undef far
#else
#include <ctime>
#endif

struct UiSeams
{
    QStringList openedUrls;
    std::vector<Dialogs::MessageInfo> messages;
    // Answers for the coming message boxes, in order; OK (or the box's
    // default) once they run out.
    std::deque<QMessageBox::StandardButton> answers;
    QList<int> exitStatuses;
    bool anotherCopyRunning = false;
    // A fresh home for each test program (and on Windows a registry key of
    // its own), so the settings store starts empty and nothing survives from
    // one run to the next.
    QTemporaryDir home;
    TestRegistry registry;

    void install()
    {
        qputenv("HOME", QFile::encodeName(home.path()));
        QStandardPaths::setTestModeEnabled(true);
        modHelp::setUrlOpenerForTests([this](const QString &url) { openedUrls << url; });
        Dialogs::setAnswerForTests([this](const Dialogs::MessageInfo &info) {
            messages.push_back(info);
            if (!answers.empty()) {
                const auto answer = answers.front();
                answers.pop_front();
                return answer;
            }
            return info.defaultButton != QMessageBox::NoButton ? info.defaultButton : QMessageBox::Ok;
        });
        Program::setExitForTests([this](int status) { exitStatuses << status; });
        Program::setInstanceCheckForTests([this] { return anotherCopyRunning; });
    }

    // Closes every window and forgets what was recorded.
    void reset()
    {
        Program::resetForTests();
        Random::setSourceForTests({});
        openedUrls.clear();
        messages.clear();
        answers.clear();
        exitStatuses.clear();
        anotherCopyRunning = false;
    }

    void uninstall()
    {
        reset();
        modHelp::setUrlOpenerForTests({});
        Dialogs::setAnswerForTests({});
        Program::setExitForTests({});
        Program::setInstanceCheckForTests({});
    }

    // Makes the program's generator return these values, in order.
    static void feedRandom(std::deque<float> values)
    {
        Random::setSourceForTests([values]() mutable {
            if (values.empty())
                return 0.0f;
            const float v = values.front();
            values.pop_front();
            return v;
        });
    }
};

namespace UiTest {

// Processor time this process has used, user and system, in seconds. (The C
// library's clock() measures it on Unix, but wall time on Windows.)
inline double processorSeconds()
{
#ifdef Q_OS_WIN
    FILETIME created, exited, kernel, user;
    if (!::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user))
        return 0;
    const auto ticks = [](const FILETIME &t) { return (quint64(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return double(ticks(kernel) + ticks(user)) / 1e7; // 100 ns ticks
#else
    return double(std::clock()) / CLOCKS_PER_SEC;
#endif
}

// Lets windows closed with delete-on-close actually go.
inline void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A random value that makes the draw give `half` pips.
inline float valueForHalf(int half) { return (static_cast<float>(half) + 0.5f) / 7.0f; }

template <typename T = QWidget>
T *control(QWidget *window, const char *name)
{
    return window ? window->findChild<T *>(QLatin1String(name)) : nullptr;
}

inline QAction *action(QWidget *window, const char *name) { return control<QAction>(window, name); }

// A left click that goes through the window, as the user's would: it lands
// on whatever lies at `point` (window coordinates) and is refused while a
// modal window blocks this one.
inline void clickWindowAt(QWidget *window, const QPoint &point)
{
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, point);
}

inline void clickThroughWindow(QWidget *control)
{
    QWidget *window = control->window();
    clickWindowAt(window, control->mapTo(window, control->rect().center()));
}

inline void keyThroughWindow(QWidget *window, Qt::Key key) { QTest::keyClick(window->windowHandle(), key); }

// The main window shown and the closing window loaded (its loading may draw
// from the generator), then a click on the picture with the draw fed. The
// pause hook must be set by the test.
inline frmDisplay *readingOf(int first, int second)
{
    frmMain *main = Program::mainForm();
    main->show();
    Program::nagForm()->hide();
    UiSeams::feedRandom({valueForHalf(first), valueForHalf(second)});
    QTest::mouseClick(control(main, "picProceed"), Qt::LeftButton);
    return Program::loadedDisplay();
}

inline bool visible(QWidget *window) { return window && window->isVisible(); }

// One of the four windows by its short name, as the program makes it: "main",
// "display" (holding the reading first-second, so the pause hook must be
// set), "about" (a new About box, kept in `about` for the test to delete) or
// "nag". Not yet shown.
inline QWidget *windowNamed(const QString &which, QPointer<frmAbout> &about, int first = 0, int second = 4)
{
    if (which == QLatin1String("main"))
        return Program::mainForm();
    if (which == QLatin1String("display"))
        return readingOf(first, second);
    if (which == QLatin1String("about"))
        return about = new frmAbout;
    return Program::nagForm();
}

// Shows the window and makes it the active one, as a user's click would;
// null when it did not become active.
template <typename Window>
Window *showActive(Window *window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window) ? window : nullptr;
}

} // namespace UiTest
