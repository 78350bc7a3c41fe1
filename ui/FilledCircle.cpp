// SPDX-License-Identifier: MIT
#include "ui/FilledCircle.h"

#include <QPainter>

FilledCircle::FilledCircle(QWidget *parent, const QString &name, const QRect &geometry, const QColor &color)
    : QWidget(parent), m_color(color)
{
    setObjectName(name);
    setGeometry(geometry);
}

void FilledCircle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(m_color);
    painter.setBrush(m_color);
    // The pen shares the fill colour, and the half-pixel inset keeps its antialiased edge inside
    // the widget, so the circle is not clipped at its sides.
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}
