#include "ui/Widgets.h"

#include "ui/Palette.h"
#include "ui/Twips.h"
#include "web/modHelp.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QIcon>
#include <QImageReader>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTimer>

#include <algorithm>

namespace Widgets {

QFont font(qreal pointSize, bool bold, bool underline, const QString &family)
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

QIcon appIcon()
{
    // A window icon needs only small sizes (the large ones live in the
    // desktop's icon theme): every size it holds is sent to the window
    // system with each window. Each is the shared picture, "@2x" on a
    // high-density screen.
    static const QIcon icon = [] {
        QIcon i;
        for (const char *name : {"icon-16", "icon", "icon-48"})
            i.addPixmap(pixmap(QStringLiteral(":/%1.png").arg(QLatin1String(name))));
        return i;
    }();
    return icon;
}

QPixmap pixmap(const QString &resource)
{
    // Each picture is decoded once and shared by every control that shows
    // it; a picture loaded through QIcon would leave a fresh copy in the
    // pixmap cache each time.
    static QHash<QString, QPixmap> loaded;
    static const bool clearedAtExit = [] {
        // Pixmaps must go while the application still exists.
        qAddPostRoutine([] { loaded.clear(); });
        return true;
    }();
    Q_UNUSED(clearedAtExit);

    // The "@2x" version on a high-density screen, where there is one.
    QString file = resource;
    if (qGuiApp->devicePixelRatio() > 1.0) {
        const qsizetype dot = resource.lastIndexOf(QLatin1Char('.'));
        file = resource.left(dot) + QStringLiteral("@2x") + resource.mid(dot);
    }
    auto found = loaded.constFind(file);
    if (found == loaded.constEnd()) {
        // Every picture here is a PNG. Read as such, not detected: detecting
        // asks every image format plugin, which loads them all (and libjpeg
        // with them) into the process.
        QImageReader reader(file, "png");
        reader.setAutoDetectImageFormat(false);
        if (!reader.canRead())
            reader.setFileName(resource);
        // QImageReader takes the ratio from the "@2x" in the name.
        found = loaded.insert(file, QPixmap::fromImage(reader.read()));
    }
    return *found;
}

QWidget *setUpWindow(QWidget *window, int clientWidthTwips, int clientHeightTwips, Qt::WindowType kind)
{
    installAccessibility();
    window->setWindowTitle(WindowCaption);
    window->setWindowIcon(appIcon());
    window->setWindowFlags(kind | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                           | Qt::MSWindowsFixedSizeDialogHint);
    window->setFixedSize(twips(clientWidthTwips), twips(clientHeightTwips));
    return window;
}

QWidget *setUpWindow(QMainWindow *window, int clientWidthTwips, int clientHeightTwips)
{
    setUpWindow(static_cast<QWidget *>(window), clientWidthTwips, clientHeightTwips);
    auto *client = new QWidget(window);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(twips(clientWidthTwips), twips(clientHeightTwips));
    client->setFont(font(8.25));
    setBackground(client, Palette::Black);
    window->setCentralWidget(client);
    // The menu bar sits above the client area, so the window is as tall as
    // both together; the layout keeps it at exactly that size.
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window->layout()->setSizeConstraint(QLayout::SetFixedSize);
    return client;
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
    installAccessibility();
    auto *frame = new QFrame(parent);
    frame->setFrameShape(QFrame::NoFrame);
    frame->setGeometry(geometry);
    setBackground(frame, background);
    return frame;
}

namespace {

template <typename Label>
Label *setUpLabel(Label *l, const QString &name, const QString &text, const QRect &geometry, const QColor &color,
                  const QFont &f, TextFlow flow)
{
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setGeometry(geometry);
    l->setFont(f);
    setTextColor(l, color);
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
    label->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *copy = new QAction(QObject::tr("&Copy"), label);
    QObject::connect(copy, &QAction::triggered, label, [label] {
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
    auto *b = new ClickLabel(parent, ClickLabel::Kind::Button);
    b->setObjectName(name);
    b->setGeometry(geometry);
    b->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    b->setLineWidth(2);
    b->setAlignment(Qt::AlignCenter);
    b->setPixmap(pixmap);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::StrongFocus);
    b->setAccessibleName(accessibleName);
    b->setAccessibleDescription(description);
    setTextColor(b, Palette::White); // its focus frame, drawn over the edge of the picture
    return b;
}

namespace {

// The desktop's style draws a button's face once and keeps it in the
// program-wide pixmap cache, named by the palette it was drawn with, and
// every palette of every new window has a name of its own. The cache drops
// old faces when it is full, but (before Qt 6.6) keeps their names for the
// whole run: about a kilobyte for every reading window. Drawing every button
// with one palette object per set of colours lets the names repeat, so what
// the cache keeps levels off.
class SharedPaletteStyle : public QProxyStyle
{
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        withSharedPalette(
            option, [&](const QStyleOption *shared) { QProxyStyle::drawPrimitive(element, shared, painter, widget); });
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        withSharedPalette(
            option, [&](const QStyleOption *shared) { QProxyStyle::drawControl(element, shared, painter, widget); });
    }

private:
    // Draws a button's option with its kept palette; any other as it is.
    template <typename Draw>
    void withSharedPalette(const QStyleOption *option, Draw draw) const
    {
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
            QStyleOptionButton shared = *button;
            shared.palette = sharedPalette(button->palette);
            draw(&shared);
            return;
        }
        draw(option);
    }

    // The program's buttons come in a handful of colourings; a palette
    // beyond the kept ones is drawn as it is.
    QPalette sharedPalette(const QPalette &palette) const
    {
        for (QPalette kept : m_palettes) {
            if (kept == palette) {
                // Which of its colour groups is drawn belongs to the button's
                // state at this moment, not to the palette kept.
                kept.setCurrentColorGroup(palette.currentColorGroup());
                return kept;
            }
        }
        if (m_palettes.size() < 16)
            m_palettes.append(palette);
        return palette;
    }

    mutable QList<QPalette> m_palettes;
};

QStyle *buttonStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = new SharedPaletteStyle;
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

QPushButton *makeButton(bool opensPage, QWidget *parent, const QString &name, const QString &caption,
                        const QRect &geometry, const QFont &f, const QColor &textColor, const QColor &face)
{
    installAccessibility();
    // Marked before it joins its window, where a screen reader may meet it.
    auto *b = new QPushButton;
    if (opensPage)
        b->setProperty(OpensPageProperty, true);
    b->setText(caption);
    b->setParent(parent);
    b->setStyle(buttonStyle());
    b->setObjectName(name);
    b->setGeometry(geometry);
    b->setFont(f); // a default font resolves nothing: the window's stays
    if (textColor.isValid())
        setTextColor(b, textColor);
    if (face.isValid()) {
        QPalette p = b->palette();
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
    return makeButton(true, parent, name, caption, geometry, f, textColor, face);
}

QLineEdit *textField(QWidget *parent, const QString &name, const QString &text, const QRect &geometry, int maxLength)
{
    auto *field = new QLineEdit(text, parent);
    field->setObjectName(name);
    field->setGeometry(geometry);
    field->setMaxLength(maxLength);
    return field;
}

void fitWidth(QLabel *label)
{
    const int needed = label->sizeHint().width();
    if (needed <= label->width())
        return;
    const int room = label->parentWidget() ? label->parentWidget()->width() - label->x() : needed;
    label->resize(std::min(needed, room), label->height());
}

QMenu *menu(QMenuBar *bar, const QString &name, const QString &caption)
{
    QMenu *m = bar->addMenu(caption);
    m->setObjectName(name);
    return m;
}

QAction *separator(QMenu *menu, const QString &name)
{
    QAction *action = menu->addSeparator();
    action->setObjectName(name);
    return action;
}

ClickLabel *bannerLink(QWidget *parent, const QRect &geometry)
{
    const QString caption = QStringLiteral("The Most Popular Online Zenthar Discussion Board. Best Resource For "
                                           "Everything Zenthar. Visit ")
                            + modHelp::webHostName() + QStringLiteral(" Now");
    // The text wraps within the part of the label that its strip shows.
    return link(parent, QStringLiteral("Label61"), caption, geometry & parent->rect(), Palette::Orange, font(8.25, true, true),
                TextFlow::WrapCentred);
}

ClickLabel *offerLink(QWidget *parent, const QString &name, const QString &caption, const QRect &geometry,
                      TextFlow flow)
{
    ClickLabel *l = link(parent, name, caption, geometry, Palette::Blue, font(8.25, true, true), flow);
    // Opaque, so that only the link in front shows; the face is fixed, as the
    // text colour is, so that a dark desktop theme cannot take the contrast
    // away.
    setBackground(l, Palette::Silver);
    return l;
}

void offerInFront(ClickLabel *front, ClickLabel *behind)
{
    front->show();
    front->raise();
    behind->hide();
}

} // namespace Widgets

namespace {

// A control that screen readers can press: its press action clicks it after
// the call returns, as a button's press does (the click may wait, as the
// reading's pause does, and the screen reader must not).
template <typename Control>
class PressableAccessible : public QAccessibleWidget
{
public:
    PressableAccessible(Control *control, QAccessible::Role role) : QAccessibleWidget(control, role) {}

    QStringList actionNames() const override { return QStringList(pressAction()) << QAccessibleWidget::actionNames(); }

    void doAction(const QString &action) override
    {
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        QTimer::singleShot(0, control(), &Control::click);
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }

protected:
    Control *control() const { return static_cast<Control *>(widget()); }
};

// What screen readers see of a ClickLabel: a link or a push button, named by
// its caption unless it has a name of its own, with a press action.
class ClickLabelAccessible : public PressableAccessible<ClickLabel>
{
public:
    explicit ClickLabelAccessible(ClickLabel *label)
        : PressableAccessible(label, label->kind() == ClickLabel::Kind::Link ? QAccessible::Link : QAccessible::Button)
    {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return control()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.linked = control()->kind() == ClickLabel::Kind::Link;
        return s;
    }
};

// A caption as read aloud: its access key marks ("&") taken out, "&&" kept
// as one "&".
QString stripAccessKey(const QString &caption)
{
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 >= caption.size())
                break;
            ++i;
        }
        out += caption[i];
    }
    return out;
}

// A push button that opens a page (Widgets::opensPage): a link named by its
// caption, with a press action that clicks it.
class PageButtonAccessible : public PressableAccessible<QPushButton>
{
public:
    explicit PageButtonAccessible(QPushButton *button) : PressableAccessible(button, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return stripAccessKey(control()->text());
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.linked = true;
        s.pressed = control()->isDown();
        return s;
    }
};

// The program's own accessibility: what Qt 6.4 would otherwise tell a
// screen reader falsely.
// - A plain QFrame is exposed as QAccessible::Border, which AT-SPI calls
//   "frame", the role of a top-level window: Orca then takes the nearest
//   black strip for the window. Frames that only group controls are
//   groupings (AT-SPI "panel"), named by a caption where they show one.
// - A top-level plain QWidget (the closing window) is QAccessible::Client,
//   "filler", and Qt sends window activation to screen readers only for
//   QAccessible::Window: Orca would ignore every focus change in it. Every
//   top-level plain widget is a window.
// - ClickLabels are links or buttons; a push button that opens a page is a
//   link.
QAccessibleInterface *programAccessible(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (className == QLatin1String("ClickLabel"))
        return new ClickLabelAccessible(static_cast<ClickLabel *>(object));
    if (className == QLatin1String("QPushButton") && object->property(Widgets::OpensPageProperty).toBool())
        return new PageButtonAccessible(static_cast<QPushButton *>(object));
    if (className == QLatin1String("QFrame") && !widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    if (className == QLatin1String("QWidget") && widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

namespace Widgets {

void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(programAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace Widgets

ClickLabel::ClickLabel(QWidget *parent, Kind kind) : QLabel(parent), m_kind(kind) { Widgets::installAccessibility(); }

void ClickLabel::click() { emit clicked(); }

void ClickLabel::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Select:
        if (modifiers == Qt::NoModifier) {
            if (!event->isAutoRepeat())
                click();
            event->accept();
            return;
        }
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
    painter.drawRect(contentsRect().adjusted(1, 1, -2, -2));
}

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
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}
