// SPDX-License-Identifier: MIT
#include "ui/Widgets.h"

#include "ui/Accessibility.h"
#include "ui/ButtonStyle.h"
#include "ui/ClickLabel.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"
#include "ui/Twips.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace Widgets {

QFont font(qreal pointSize, bool bold, bool underline, const QString &family)
{
    // The sans-serif style hint steers font matching when the family, Verdana by default, is not
    // installed.
    QFont f(family);
    f.setStyleHint(QFont::SansSerif);
    // A fractional size such as 8.25 points is kept as given, not rounded to a whole point.
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    f.setUnderline(underline);
    return f;
}

// Three roles are set so that one colour reaches labels (WindowText), push buttons (ButtonText)
// and editable fields (Text) alike.
void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::ButtonText, color);
    p.setColor(QPalette::Text, color);
    widget->setPalette(p);
}

void setFieldColours(QWidget *field, const QColor &text, const QColor &base)
{
    QPalette p = field->palette();
    // Base is the face that text is typed on. The text colour comes from setTextColor below, on
    // the palette just set.
    p.setColor(QPalette::Base, base);
    field->setPalette(p);
    setTextColor(field, text);
}

void setBackground(QWidget *widget, const QColor &color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, color);
    widget->setPalette(p);
    // Without auto-fill a child widget does not paint its Window role, and its parent would show
    // through.
    widget->setAutoFillBackground(true);
}

QWidget *setUpWindow(QWidget *window, int clientWidthTwips, int clientHeightTwips, Qt::WindowType kind)
{
    Accessibility::install();
    window->setWindowTitle(WindowCaption);
    window->setWindowIcon(Pictures::appIcon());
    // setWindowFlags replaces every flag. Since no minimise or maximise hint is given, only the
    // system menu and the close button remain.
    window->setWindowFlags(kind | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                           | Qt::MSWindowsFixedSizeDialogHint);
    // For a plain window or dialog, the window itself is the client area, so the whole window is
    // fixed at the client size.
    window->setFixedSize(twips(clientWidthTwips), twips(clientHeightTwips));
    return window;
}

QWidget *setUpWindow(QMainWindow *window, int clientWidthTwips, int clientHeightTwips)
{
    // The base set-up fixes the window at the bare client size. The limits reset below undo that
    // so the menu bar's height can be added.
    setUpWindow(static_cast<QWidget *>(window), clientWidthTwips, clientHeightTwips);
    auto *client = new QWidget(window);
    client->setObjectName(QStringLiteral("client"));
    // The client area takes the size, and the window becomes the client area plus the bar. For
    // example, a 300×200 client area under a 20-pixel bar gives a 300×220 window.
    client->setFixedSize(twips(clientWidthTwips), twips(clientHeightTwips));
    client->setFont(font(8.25));
    setBackground(client, Palette::Black);
    window->setCentralWidget(client);
    // The menu bar sits above the client area, so the window is as tall as
    // both together; the layout keeps it at exactly that size.
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // SetFixedSize holds the window at the layout's size hint. A menu bar made after this call
    // still adds its height, and the user cannot resize the window.
    window->layout()->setSizeConstraint(QLayout::SetFixedSize);
    return client;
}

void centreOnScreen(QWidget *window)
{
    // A window with no screen yet falls back to the primary screen. With no screen at all, the
    // window stays where it is.
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    // The available geometry leaves out panels and taskbars, so the centre is that of the usable
    // area.
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

QFrame *strip(QWidget *parent, const QRect &geometry, const QColor &background)
{
    Accessibility::install();
    auto *frame = new QFrame(parent);
    frame->setFrameShape(QFrame::NoFrame);
    frame->setGeometry(geometry);
    setBackground(frame, background);
    return frame;
}

namespace {

// A template over the label type, so that label() and link() each get back their own type without
// a cast.
template <typename Label>
Label *setUpLabel(Label *l, const QString &name, const QString &text, const QRect &geometry, const QColor &color,
                  const QFont &f, TextFlow flow)
{
    l->setObjectName(name);
    // Plain text, so a caption holding '<' or '&' is shown as written and never read as markup.
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setGeometry(geometry);
    l->setFont(f);
    setTextColor(l, color);
    // OneLine keeps the label's default alignment, left and vertically centred, without wrapping.
    if (flow != TextFlow::OneLine) {
        l->setAlignment((flow == TextFlow::WrapCentred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        l->setWordWrap(true);
    }
    return l;
}

} // namespace

QLabel *label(QWidget *parent, const QString &name, const QString &text, const QRect &geometry, const QColor &color,
              const QFont &f, TextFlow flow)
{
    return setUpLabel(new QLabel(parent), name, text, geometry, color, f, flow);
}

ClickLabel *link(QWidget *parent, const QString &name, const QString &text, const QRect &geometry, const QColor &color,
                 const QFont &f, TextFlow flow)
{
    ClickLabel *l = setUpLabel(new ClickLabel(parent), name, text, geometry, color, f, flow);
    l->setCursor(Qt::PointingHandCursor);
    // Reached by Tab; a mouse click leaves the focus where it was, so that
    // Enter on a window keeps pressing the button it pressed before.
    l->setFocusPolicy(Qt::TabFocus);
    return l;
}

void makeSelectable(QLabel *label)
{
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setFocusPolicy(Qt::NoFocus); // which the line above would change
    // With this policy the context menu is made of the actions added below, in place of the
    // label's own menu.
    label->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *copy = new QAction(QObject::tr("&Copy"), label);
    QObject::connect(copy, &QAction::triggered, label, [label] {
        // With nothing selected, Copy takes the whole text.
        QGuiApplication::clipboard()->setText(label->hasSelectedText() ? label->selectedText() : label->text());
    });
    auto *selectAll = new QAction(QObject::tr("Select &All"), label);
    QObject::connect(selectAll, &QAction::triggered, label,
                     [label] { label->setSelection(0, int(label->text().size())); });
    label->addActions({copy, selectAll});
}

QLabel *picture(QWidget *parent, const QString &name, const QRect &geometry, const QPixmap &pixmap,
                const QString &accessibleName)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setPixmap(pixmap);
    l->setAccessibleName(accessibleName);
    return l;
}

ClickLabel *pictureButton(QWidget *parent, const QString &name, const QRect &geometry, const QPixmap &pixmap,
                          const QString &accessibleName, const QString &description)
{
    // Button kind, so that it is offered to screen readers as a button rather than a link.
    auto *b = new ClickLabel(parent, ClickLabel::Kind::Button);
    b->setObjectName(name);
    b->setGeometry(geometry);
    b->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    b->setLineWidth(2);
    b->setAlignment(Qt::AlignCenter);
    b->setPixmap(pixmap);
    b->setCursor(Qt::PointingHandCursor);
    // A click as well as Tab gives it the focus, unlike link(), which takes the focus only by Tab.
    b->setFocusPolicy(Qt::StrongFocus);
    b->setAccessibleName(accessibleName);
    b->setAccessibleDescription(description);
    setTextColor(b, Palette::White); // its focus frame, drawn over the edge of the picture
    return b;
}

namespace {

QPushButton *makeButton(bool opensPage, QWidget *parent, const QString &name, const QString &caption,
                        const QRect &geometry, const QFont &f, const QColor &textColor, const QColor &face)
{
    Accessibility::install();
    // Marked before it joins its window, where a screen reader may meet it.
    auto *b = new QPushButton;
    if (opensPage)
        b->setProperty(Accessibility::OpensPageProperty, true);
    b->setText(caption);
    // The parent is set only after the property and caption, as the comment above requires.
    b->setParent(parent);
    b->setStyle(buttonStyle());
    b->setObjectName(name);
    b->setGeometry(geometry);
    b->setFont(f); // a default font resolves nothing: the window's stays
    // An invalid colour, the default, leaves the desktop's colour as it is.
    if (textColor.isValid())
        setTextColor(b, textColor);
    if (face.isValid()) {
        QPalette p = b->palette();
        // Button is the role of the face a push button is drawn on.
        p.setColor(QPalette::Button, face);
        b->setPalette(p);
    }
    // Enter presses the focused button, as on the desktop the program comes
    // from; a button outside a dialog otherwise takes only Space.
    b->setAutoDefault(true);
    return b;
}

} // namespace

QPushButton *button(QWidget *parent, const QString &name, const QString &caption, const QRect &geometry, const QFont &f,
                    const QColor &textColor, const QColor &face)
{
    return makeButton(false, parent, name, caption, geometry, f, textColor, face);
}

QPushButton *pageButton(QWidget *parent, const QString &name, const QString &caption, const QRect &geometry,
                        const QFont &f, const QColor &textColor, const QColor &face)
{
    QPushButton *b = makeButton(true, parent, name, caption, geometry, f, textColor, face);
    // The only difference from button(), besides the property that makeButton sets for this case.
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QLineEdit *textField(QWidget *parent, const QString &name, const QString &text, const QRect &geometry, int maxLength)
{
    auto *field = new QLineEdit(text, parent);
    field->setObjectName(name);
    field->setGeometry(geometry);
    // Setting the limit after the text also cuts any longer starting text down to maxLength
    // characters.
    field->setMaxLength(maxLength);
    return field;
}

void fitWidth(QLabel *label)
{
    const int needed = label->sizeHint().width();
    if (needed <= label->width())
        return;
    // The room runs from the label's left edge to its parent's right edge. For example, with x =
    // 40 in a 200-pixel parent, a label that needs 120 pixels gets 120. Without a parent, the
    // label gets the full width it needs.
    const int room = label->parentWidget() ? label->parentWidget()->width() - label->x() : needed;
    label->resize(std::min(needed, room), label->height());
}

QMenu *menu(QMenuBar *bar, const QString &name, const QString &caption)
{
    QMenu *m = bar->addMenu(caption);
    // The object name lets the menu be found by name; the bar owns the menu.
    m->setObjectName(name);
    return m;
}

QAction *separator(QMenu *menu, const QString &name)
{
    QAction *action = menu->addSeparator();
    // addSeparator returns the separator's action, which is the thing that gets the name.
    action->setObjectName(name);
    return action;
}

} // namespace Widgets
