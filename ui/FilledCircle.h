// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QWidget>

// A filled circle, like the dots of the "Please Wait" box.
class FilledCircle : public QWidget
{
public:
    FilledCircle(QWidget *parent, const QString &name, const QRect &geometry, const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
};
