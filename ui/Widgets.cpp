#include "Widgets.h"

#include "Twips.h"

#include <QGuiApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QPalette>
#include <QScreen>

namespace Widgets {

QFont font(const QString &family, qreal pointSize, bool bold, bool underline)
{
    QFont f(family);
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    f.setUnderline(underline);
    return f;
}

void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::ButtonText, color);
    p.setColor(QPalette::Text, color);
    widget->setPalette(p);
}

void setBackground(QWidget *widget, const QColor &color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, color);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

void setUpWindow(QWidget *window, int clientWidthTwips, int clientHeightTwips)
{
    window->setWindowTitle(WindowCaption);
    window->setWindowIcon(appIcon());
    window->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                           | Qt::MSWindowsFixedSizeDialogHint);
    window->setFixedSize(twips(clientWidthTwips), twips(clientHeightTwips));
}

void centreOnScreen(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

QFrame *strip(QWidget *parent, const QRect &geometry, const QColor &background)
{
    auto *frame = new QFrame(parent);
    frame->setFrameShape(QFrame::NoFrame);
    frame->setGeometry(geometry);
    setBackground(frame, background);
    return frame;
}

namespace {
template <typename Label>
Label *setUpLabel(Label *l, const QString &name, const QString &text, const QRect &geometry, const QColor &color,
                  const QFont &f)
{
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setGeometry(geometry);
    l->setFont(f);
    setTextColor(l, color);
    return l;
}
} // namespace

QLabel *label(QWidget *parent, const QString &name, const QString &text, const QRect &geometry, const QColor &color,
              const QFont &f)
{
    return setUpLabel(new QLabel(parent), name, text, geometry, color, f);
}

ClickLabel *link(QWidget *parent, const QString &name, const QString &text, const QRect &geometry, const QColor &color,
                 const QFont &f)
{
    ClickLabel *l = setUpLabel(new ClickLabel(parent), name, text, geometry, color, f);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

QIcon appIcon()
{
    // Each size's @2x picture is picked up by QIcon on high-DPI screens.
    static const QIcon icon = [] {
        QIcon i;
        for (const char *name : {"icon-16", "icon", "icon-48", "icon-64", "icon-128", "icon-256"})
            i.addFile(QStringLiteral(":/%1.png").arg(QLatin1String(name)));
        return i;
    }();
    return icon;
}

} // namespace Widgets

ClickLabel::ClickLabel(QWidget *parent) : QLabel(parent) {}

void ClickLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasPressed = m_pressed;
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
