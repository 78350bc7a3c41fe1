/*
 * Builds the shared pieces of the program's fixed-layout windows. Most helpers create one widget
 * or menu action under the parent they are given, set its object name, geometry, colours and font,
 * and return it for the caller to finish. Sizes given in twips go through twips() to become
 * pixels. The client area that setUpMenuWindow returns is the parent the other builders are
 * handed, and its Verdana font is inherited by them. Links and labels come from Widgets::link and
 * Widgets::label, with wrapping and top alignment added here, and FilledCircle paints its one
 * colour as an antialiased disc.
 */
#include "FormParts.h"

#include "Twips.h"
#include "Widgets.h"
#include "modHelp.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace FormParts {

QFont verdana(qreal pointSize, bool bold, bool underline)
{
    return Widgets::font(QStringLiteral("Verdana"), pointSize, bold, underline);
}

QPixmap picture(const QString &resource)
{
    // QIcon knows a file's "@2x" sibling and picks it for the ratio asked.
    const QIcon icon(resource);
    // The size is read from the file's header without decoding it, so a 32×32 picture on a screen
    // with ratio 2 comes back as a 64×64 pixmap drawn from its @2x file.
    return icon.pixmap(QImageReader(resource).size(), qApp->devicePixelRatio());
}

QWidget *setUpMenuWindow(QMainWindow *window, int clientWidthTwips, int clientHeightTwips)
{
    Widgets::setUpWindow(window, clientWidthTwips, clientHeightTwips);
    auto *client = new QWidget(window);
    client->setObjectName(QStringLiteral("client"));
    // The client's fixed size is what fixes the window's size below.
    client->setFixedSize(twips(clientWidthTwips), twips(clientHeightTwips));
    client->setFont(verdana(8.25));
    Widgets::setBackground(client, Black);
    window->setCentralWidget(client);
    // The menu bar sits above the client area, so the window is as tall as
    // both together; the layout keeps it at exactly that size.
    window->setMinimumSize(0, 0);
    // Clearing any earlier size limits on the window leaves the layout's constraint alone to
    // decide its size.
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // With SetFixedSize, the window always takes the layout's size hint: the menu bar's height
    // plus the client's height.
    window->layout()->setSizeConstraint(QLayout::SetFixedSize);
    return client;
}

ClickLabel *bannerLink(QWidget *parent, const QRect &geometry)
{
    const QString caption = QStringLiteral("The Most Popular Online Zenthar Discussion Board. Best Resource For "
                                           "Everything Zenthar. Visit ")
                            + modHelp::webHostName() + QStringLiteral(" Now");
    // The text wraps within the part of the label that its strip shows.
    ClickLabel *l = Widgets::link(parent, QStringLiteral("Label61"), caption, geometry & parent->rect(), Orange,
                                  verdana(8.25, true, true));
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    l->setWordWrap(true);
    return l;
}

ClickLabel *offerLink(QWidget *parent, const QString &name, const QString &caption, const QRect &geometry,
                      Qt::Alignment alignment)
{
    ClickLabel *l = Widgets::link(parent, name, caption, geometry, Blue, verdana(8.25, true, true));
    // Adding AlignTop makes wrapped lines start at the top, whatever horizontal alignment is
    // passed.
    l->setAlignment(alignment | Qt::AlignTop);
    l->setWordWrap(true);
    // Opaque, on the desktop's face colour: only the link in front shows.
    Widgets::setBackground(l, QApplication::palette().color(QPalette::Button));
    return l;
}

QLabel *wrappedLabel(QWidget *parent, const QString &name, const QString &text, const QRect &geometry,
                     const QColor &color, const QFont &font, Qt::Alignment alignment)
{
    QLabel *l = Widgets::label(parent, name, text, geometry, color, font);
    l->setAlignment(alignment | Qt::AlignTop);
    l->setWordWrap(true);
    return l;
}

void fitWidth(QLabel *label)
{
    // The label only ever widens, up to the parent's right edge. With a size hint of 120, a width
    // of 100 and x 250 in a parent 400 wide, the room is 150 and the label becomes 120 wide.
    // Without a parent, the full hint is used.
    const int needed = label->sizeHint().width();
    if (needed <= label->width())
        return;
    const int room = label->parentWidget() ? label->parentWidget()->width() - label->x() : needed;
    label->resize(std::min(needed, room), label->height());
}

QPushButton *button(QWidget *parent, const QString &name, const QString &caption, const QRect &geometry)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    b->setFont(verdana(8.25, true));
    // Only the face and text roles change; the button keeps the rest of its inherited palette.
    QPalette p = b->palette();
    p.setColor(QPalette::Button, Silver);
    p.setColor(QPalette::ButtonText, Black);
    b->setPalette(p);
    return b;
}

QMenu *menu(QMenuBar *bar, const QString &name, const QString &caption)
{
    // The bar creates the menu and owns it; the object name lets it be found later.
    QMenu *m = bar->addMenu(caption);
    m->setObjectName(name);
    return m;
}

QAction *entry(QWidget *menuOrBar, const QString &name, const QString &caption)
{
    // Parenting the action to the menu or bar deletes it with them; any QWidget can hold actions,
    // which is how the bar takes top-level entries.
    auto *action = new QAction(caption, menuOrBar);
    action->setObjectName(name);
    menuOrBar->addAction(action);
    return action;
}

QAction *separator(QMenu *menu, const QString &name)
{
    // A separator is an action too, named like the entries so that it can be found the same way.
    QAction *action = menu->addSeparator();
    action->setObjectName(name);
    return action;
}

} // namespace FormParts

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
    // Pen and brush share one colour, so no separate outline ring shows.
    painter.setPen(m_color);
    painter.setBrush(m_color);
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}
