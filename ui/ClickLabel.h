// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

// A label that acts as a link or as a button: a left click, or Enter or
// Space while it has the focus, emits clicked(). It draws a dotted focus
// frame in its text colour while it has the focus, and screen readers see it
// as a link or a button with a press action (ui/Accessibility.cpp).
class ClickLabel : public QLabel
{
    Q_OBJECT
public:
    enum class Kind { Link, Button };

    explicit ClickLabel(QWidget *parent = nullptr, Kind kind = Kind::Link);

    Kind kind() const { return m_kind; }

    // What a click does, for the keyboard and screen readers.
    void click();

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Kind m_kind;
    bool m_pressed = false;
};
