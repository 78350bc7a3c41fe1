#pragma once

// Helpers for the tests of the main, reading and About windows.

#include "Program.h"
#include "UiTestSupport.h"
#include "frmDisplay.h"
#include "frmMain.h"
#include "frmNagScreen2.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QTest>

namespace FormTest {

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

} // namespace FormTest
