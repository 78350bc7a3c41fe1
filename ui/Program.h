// SPDX-License-Identifier: MIT
#pragma once

#include "engine/modTessarion.h"

#include <QString>

#include <functional>

class DominoPictures;
class QWidget;
class frmMain;
class frmDisplay;
class frmNagScreen2;

// The program's life from start to end, and the set of its windows: each
// window exists at most once, is created and loaded on first use, destroyed
// when closed, and created afresh on the next use.
namespace Program {

// First use: these create and load the window when it does not exist.
frmMain *mainForm();
frmDisplay *displayForm();
frmNagScreen2 *nagForm();

// The window if it is loaded, without creating it.
frmMain *loadedMain();
frmDisplay *loadedDisplay();
frmNagScreen2 *loadedNag();

// A drawn reading: the two halves and the meaning.
struct Reading
{
    modTessarion::Half first = 0;
    modTessarion::Half second = 0;
    QString meaning;
};

// The reading hand-over: fills the reading window, with the halves' pictures
// from `pictures`, and shows it in place of the main and closing windows.
void showReading(const Reading &reading, const DominoPictures &pictures);

// Back from the reading window to the main window, in its Ready look, for
// another reading; the reading window closes.
void backToMain(QWidget *readingWindow);

// Shows the About box modally over `owner`; returns once it is closed.
void showAbout(QWidget *owner);

// Refuses a second copy, seeds the generator, runs the update reminder,
// shows the main window and lets it pick its offer link.
void StartProgram();

// Closes every loaded window and ends the process. Safe to re-enter from the
// close handling that its own sweep runs.
void EndProgram();

// True once EndProgram has begun: work still under way (a pause, say) stops.
bool isEnding();

// Close handling of the main and reading windows: shows the closing window
// and forgets the closing one, so its next use creates it afresh.
void closeHandling(QWidget *closing);

// The update reminder with today's date, the real question box and the
// download page.
void CheckUpdateReminder();

// Seams for tests. The exit hook receives the exit status in place of the
// process ending; the instance check answers whether another copy runs.
void setExitForTests(std::function<void(int)> hook);
void setInstanceCheckForTests(std::function<bool()> check);

// Tests: closes and forgets every window and clears the ending state.
void resetForTests();

} // namespace Program
