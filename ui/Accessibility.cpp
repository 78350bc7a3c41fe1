// SPDX-License-Identifier: MIT
#include "ui/Accessibility.h"

#include "ui/ClickLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPushButton>
#include <QTimer>

namespace {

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

// A control that screen readers can press, named by its caption unless it
// has a name of its own, and linked when it is a link. Its press action
// clicks it after the call returns, as a button's press does (the click may
// wait, as the reading's pause does, and the screen reader must not).
template <typename Control>
class PressableAccessible : public QAccessibleWidget
{
public:
    PressableAccessible(Control *control, QAccessible::Role role) : QAccessibleWidget(control, role) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return caption();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.linked = role() == QAccessible::Link;
        return s;
    }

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
    virtual QString caption() const = 0;
};

// What screen readers see of a ClickLabel: a link or a push button.
class ClickLabelAccessible : public PressableAccessible<ClickLabel>
{
public:
    explicit ClickLabelAccessible(ClickLabel *label)
        : PressableAccessible(label, label->kind() == ClickLabel::Kind::Link ? QAccessible::Link : QAccessible::Button)
    {}

protected:
    QString caption() const override { return control()->text(); }
};

// A push button that opens a page (Widgets::pageButton): a link, pressed
// while the button is down.
class PageButtonAccessible : public PressableAccessible<QPushButton>
{
public:
    explicit PageButtonAccessible(QPushButton *button) : PressableAccessible(button, QAccessible::Link) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = PressableAccessible::state();
        s.pressed = control()->isDown();
        return s;
    }

protected:
    QString caption() const override { return stripAccessKey(control()->text()); }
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
    if (className == QLatin1String("QPushButton") && object->property(Accessibility::OpensPageProperty).toBool())
        return new PageButtonAccessible(static_cast<QPushButton *>(object));
    if (className == QLatin1String("QFrame") && !widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    if (className == QLatin1String("QWidget") && widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

namespace Accessibility {

void install()
{
    static const bool installed = [] {
        QAccessible::installFactory(programAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace Accessibility
