// SPDX-License-Identifier: MIT
#include "ui/ClickLabel.h"

#include "ui/Accessibility.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

// Installing the rules here gives every ClickLabel its link or button role, even when no window
// builder has installed them first.
ClickLabel::ClickLabel(QWidget *parent, Kind kind) : QLabel(parent), m_kind(kind) { Accessibility::install(); }

// Emits at once, with no press state or position check; keys and the screen reader's press action
// both come through here.
void ClickLabel::click() { emit clicked(); }

void ClickLabel::keyPressEvent(QKeyEvent *event)
{
    // Masking the keypad flag lets keypad Enter count as unmodified, so it clicks like Return.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Select:
        if (modifiers == Qt::NoModifier) {
            // Repeats of a held key are accepted without clicking again, so holding Space gives
            // one click.
            if (!event->isAutoRepeat())
                click();
            event->accept();
            return;
        }
        // With any other modifier, such as Ctrl+Enter, the key goes on to QLabel as usual.
        break;
    default:
        break;
    }
    QLabel::keyPressEvent(event);
}

void ClickLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    QPen pen(palette().color(QPalette::WindowText));
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    // Drawing a w×h rectangle with a one-pixel pen covers w+1 by h+1 pixels. For a 100×20 contents
    // rectangle at 0,0, the frame spans pixels 1 to 98 across, inside the edge.
    painter.drawRect(contentsRect().adjusted(1, 1, -2, -2));
}

void ClickLabel::mousePressEvent(QMouseEvent *event)
{
    // Only a left press arms a click.
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasPressed = m_pressed;
    // Disarmed before anything else, so every release ends the press, whichever button it is.
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    // A press dragged out of the label and released outside it emits nothing.
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
