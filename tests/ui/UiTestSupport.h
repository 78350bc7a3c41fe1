#pragma once

// Seams for window tests: the browser, message boxes, process exit, the
// instance check and the settings location are replaced, so that a test sees
// what leaves the program and nothing reaches the real desktop or the user's
// files.

#include "Dialogs.h"
#include "Program.h"
#include "Random.h"
#include "modHelp.h"

#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <vector>

struct UiSeams
{
    QStringList openedUrls;
    std::vector<Dialogs::MessageInfo> messages;
    // Answers for the coming message boxes, in order; OK (or the box's
    // default) once they run out.
    std::deque<QMessageBox::StandardButton> answers;
    QList<int> exitStatuses;
    bool anotherCopyRunning = false;
    // A fresh home for each test program, so the settings store starts empty
    // and nothing survives from one run to the next.
    QTemporaryDir home;

    void install()
    {
        qputenv("HOME", QFile::encodeName(home.path()));
        QStandardPaths::setTestModeEnabled(true);
        modHelp::setUrlOpener([this](const QString &url) { openedUrls << url; });
        Dialogs::setHook([this](const Dialogs::MessageInfo &info) {
            messages.push_back(info);
            if (!answers.empty()) {
                const auto answer = answers.front();
                answers.pop_front();
                return answer;
            }
            return info.defaultButton != QMessageBox::NoButton ? info.defaultButton : QMessageBox::Ok;
        });
        Program::setExitHook([this](int status) { exitStatuses << status; });
        Program::setInstanceCheck([this] { return anotherCopyRunning; });
    }

    // Closes every window and forgets what was recorded.
    void reset()
    {
        Program::resetForTests();
        Random::setSource({});
        openedUrls.clear();
        messages.clear();
        answers.clear();
        exitStatuses.clear();
        anotherCopyRunning = false;
    }

    void uninstall()
    {
        reset();
        modHelp::setUrlOpener({});
        Dialogs::setHook({});
        Program::setExitHook({});
        Program::setInstanceCheck({});
    }

    // Makes the program's generator return these values, in order.
    static void feedRandom(std::deque<float> values)
    {
        Random::setSource([values]() mutable {
            if (values.empty())
                return 0.0f;
            const float v = values.front();
            values.pop_front();
            return v;
        });
    }
};
