// SPDX-License-Identifier: MIT
#pragma once

#include <QAction>
#include <QColor>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QRect>
#include <QString>

class QLineEdit;
class QMainWindow;
class QPushButton;

class ClickLabel;

// The window kit: the set-up of a window and one builder for each kind of
// control the windows are made of. Every window builds its controls here, so
// that a change to a kind of control (its look, its keyboard or accessibility
// behaviour) is made once.
namespace Widgets {

inline const QString AppTitle = QStringLiteral("VX Tessarion");
inline const QString WindowCaption = QStringLiteral("VX Tessarion v1.25");

inline const QString Verdana = QStringLiteral("Verdana");
inline const QString MsSansSerif = QStringLiteral("MS Sans Serif");

// A font by point size (8.25 pt and the like) and family; a missing family
// falls back to a close sans-serif.
QFont font(qreal pointSize, bool bold = false, bool underline = false, const QString &family = Verdana);

void setTextColor(QWidget *widget, const QColor &color);
void setBackground(QWidget *widget, const QColor &color);
// A text field's text and the face it is typed on.
void setFieldColours(QWidget *field, const QColor &text, const QColor &base);

// Caption, icon, no minimise or maximise box, and a client area of exactly
// the given size that cannot be resized; `kind` is Qt::Window or Qt::Dialog.
// Returns the widget that holds the window's controls: the window itself, or
// for a window with a menu bar its black client area below the bar.
QWidget *setUpWindow(QWidget *window, int clientWidthTwips, int clientHeightTwips, Qt::WindowType kind = Qt::Window);
QWidget *setUpWindow(QMainWindow *window, int clientWidthTwips, int clientHeightTwips);

// Puts a top-level window in the centre of the screen it is on.
void centreOnScreen(QWidget *window);

// How a label's text sits in its box: on one line, centred vertically, or
// wrapped within the box from its top, aligned left or centred.
enum class TextFlow { OneLine, WrapLeft, WrapCentred };

// A borderless frame that only groups other controls. Screen readers see a
// grouping ("panel"), named by its accessible name where it has one.
QFrame *strip(QWidget *parent, const QRect &geometry, const QColor &background);

// A plain-text label; `name` becomes its object name.
QLabel *label(QWidget *parent, const QString &name, const QString &text, const QRect &geometry, const QColor &color,
              const QFont &font, TextFlow flow = TextFlow::OneLine);

// A link: a label that shows the pointing hand and opens its page on a
// click, or on Enter or Space once Tab has given it the focus. Screen readers
// see a link named by its caption, with a press action.
ClickLabel *link(QWidget *parent, const QString &name, const QString &text, const QRect &geometry, const QColor &color,
                 const QFont &font, TextFlow flow = TextFlow::OneLine);

// Lets the user select the label's text with the mouse and copy it from its
// context menu: Copy takes the selection, or the whole text when nothing is
// selected, and Select All selects it all. A click selects but leaves the
// keyboard focus where it was, so Enter goes on pressing the button that has
// it.
void makeSelectable(QLabel *label);

// A picture at the top left of its box; screen readers see an image named
// `accessibleName`.
QLabel *picture(QWidget *parent, const QString &name, const QRect &geometry, const QPixmap &pixmap,
                const QString &accessibleName = QString());

// A picture to click, framed and centred in its box: a button named
// `accessibleName` and described by `description` for screen readers, that
// takes the focus and is pressed by a click, Enter or Space.
ClickLabel *pictureButton(QWidget *parent, const QString &name, const QRect &geometry, const QPixmap &pixmap,
                          const QString &accessibleName, const QString &description);

// A push button. Without a font it uses its window's; without colours, the
// desktop's. Enter presses it while it has the focus, as Space does.
QPushButton *button(QWidget *parent, const QString &name, const QString &caption, const QRect &geometry,
                    const QFont &font = QFont(), const QColor &textColor = QColor(), const QColor &face = QColor());

// A push button, as button() makes it, that opens a page: it shows the
// pointing hand, and screen readers see a link named by its caption, with a
// press action that clicks it.
QPushButton *pageButton(QWidget *parent, const QString &name, const QString &caption, const QRect &geometry,
                        const QFont &font = QFont(), const QColor &textColor = QColor(), const QColor &face = QColor());

// A one-line text field holding `text` and at most `maxLength` characters;
// longer pasted text is cut at that length.
QLineEdit *textField(QWidget *parent, const QString &name, const QString &text, const QRect &geometry, int maxLength);

// Widens a one-line label whose text is wider than its box (a font other
// than Verdana can run wider), keeping its left edge and its container.
void fitWidth(QLabel *label);

QMenu *menu(QMenuBar *bar, const QString &name, const QString &caption);

// A menu entry, or a top-level entry when added to the bar itself, that runs
// `handler` of `receiver` when chosen.
template <typename Receiver>
QAction *entry(QWidget *menuOrBar, const QString &name, const QString &caption, Receiver *receiver,
               void (Receiver::*handler)())
{
    auto *action = new QAction(caption, menuOrBar);
    action->setObjectName(name);
    menuOrBar->addAction(action);
    QObject::connect(action, &QAction::triggered, receiver, handler);
    return action;
}

QAction *separator(QMenu *menu, const QString &name);

} // namespace Widgets
