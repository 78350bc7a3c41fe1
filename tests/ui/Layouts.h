// SPDX-License-Identifier: MIT
#pragma once

// The windows' given layout, in twips, kept here once for the window tests,
// and the two checks that hold a shown window to it: misplaced() compares
// its client size and each named control with the layout; cutOff() asks of
// every control that it lies inside its parent and shows all of its text in
// the face the windows were laid out for, Verdana, or in a face of Verdana's
// widths that a desktop puts in its place.

#include "ui/Twips.h"

#include <QFontInfo>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <vector>

namespace Layouts {

// How a control may stand apart from its given rectangle.
enum class Fit {
    Exact,
    // A one-line label widened to fit its text: left edge, top and height
    // kept.
    WidensRight,
    // The same, widened to the left: right edge, top and height kept.
    WidensLeft,
    // Given larger than its parent: the part of the rectangle that the
    // parent shows.
    ClippedByParent,
};

struct Control
{
    const char *name;
    int left, top, width, height; // twips, in its parent
    Fit fit = Fit::Exact;

    QRect rect() const { return twipsRect(left, top, width, height); }
};

struct Window
{
    int clientWidth, clientHeight; // twips, below the menu bar where there is one
    std::vector<Control> controls;

    QSize clientSize() const { return {twips(clientWidth), twips(clientHeight)}; }
};

inline const Window Main{6570,
                         4740,
                         {
                             {"Label61", 0, 120, 6600, 465, Fit::ClippedByParent},
                             {"picProceed", 2063, 915, 2445, 1725},
                             {"picMessage", 1778, 1560, 3015, 495},
                             {"pi", 120, 120, 1545, 270, Fit::WidensRight},
                             {"shp1", 1800, 240, 135, 135},
                             {"shp2", 2120, 240, 135, 135},
                             {"shp3", 2440, 240, 135, 135},
                             {"shp4", 2760, 240, 135, 135},
                             {"Label5", 1380, 600, 3810, 195, Fit::WidensRight},
                             {"Label4", 1043, 240, 4485, 195, Fit::WidensRight},
                             {"lblClickMessage", 585, 2820, 5415, 315},
                             {"lblCobrand", 120, 160, 6345, 615},
                             {"lblFullBrand", 120, 160, 6345, 615},
                         }};

inline const Window Display{8640,
                            5655,
                            {
                                {"Label61", 120, 120, 8400, 585, Fit::ClippedByParent},
                                {"picDominoOne", 3120, 840, 1200, 870},
                                {"picDominoTwo", 4440, 840, 1200, 870},
                                {"Label2", 3120, 1920, 2595, 240, Fit::WidensRight},
                                {"lblDominoNumber", 3240, 2280, 2190, 270},
                                {"lblDominoMassage", 240, 2640, 8175, 1335},
                                {"cmdOK", 6240, 280, 1140, 465},
                                {"cmdExit", 7440, 280, 1140, 465},
                                {"lblFullBrand", 120, 240, 5865, 615},
                                {"lblCobrand", 120, 240, 5865, 615},
                            }};

inline const Window About{6015,
                          4095,
                          {
                              {"cmdOK", 4680, 3615, 1260, 345},
                              {"picIcon", 150, 150, 510, 510},
                              {"Label1", 120, 960, 5835, 975},
                              {"Label2", 780, 240, 2655, 240},
                              {"lblCoBrand", 3360, 3240, 2610, 195},
                              {"Label3", 120, 2520, 5685, 675},
                              {"lblHomePage", 1320, 2160, 4650, 195, Fit::WidensLeft},
                              // One pixel high, across the whole window.
                              {"Line2", 0, 3480, 6150, 15},
                          }};

namespace Detail {

inline QString describe(const QRect &r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Where the control stands against its given rectangle; empty when it
// stands as the layout allows.
inline QString misplaced(const QWidget *control, const Control &given)
{
    const QRect want = given.rect();
    const QRect have = control->geometry();
    bool fits = false;
    switch (given.fit) {
    case Fit::Exact:
        fits = have == want;
        break;
    case Fit::WidensRight:
        fits = have.topLeft() == want.topLeft() && have.height() == want.height() && have.width() >= want.width();
        break;
    case Fit::WidensLeft:
        fits = have.topRight() == want.topRight() && have.height() == want.height() && have.width() >= want.width();
        break;
    case Fit::ClippedByParent:
        fits = have == (want & control->parentWidget()->rect());
        break;
    }
    if (fits)
        return {};
    return QStringLiteral("%1 at %2, given %3").arg(QLatin1String(given.name), describe(have), describe(want));
}

// The widget that holds the window's controls: below the menu bar where
// there is one.
inline QWidget *clientOf(QWidget *window)
{
    auto *mainWindow = qobject_cast<QMainWindow *>(window);
    return mainWindow ? mainWindow->centralWidget() : window;
}

// A bare frame only groups or divides: it holds no text of its own and may
// run past its window's edge, as some in the given layout do.
inline bool isBareFrame(const QWidget *w) { return w->metaObject() == &QFrame::staticMetaObject; }

// Whether a text drawn in `font` measures the layout: Verdana, or DejaVu
// Sans, which Debian puts in its place and which runs as wide. Any other face
// (Wine has no Verdana and falls back to faces of other widths) measures
// only itself, so its texts are not held to the layout.
inline bool laidOutFace(const QFont &font)
{
    const QString family = QFontInfo(font).family();
    return family == QLatin1String("Verdana") || family == QLatin1String("DejaVu Sans");
}

// Why the control's text is cut off; empty when all of it shows.
inline QString clipped(const QWidget *w)
{
    if (const auto *label = qobject_cast<const QLabel *>(w)) {
        if (label->text().isEmpty())
            return {};
        // The text laid out in the box as the label draws it: on one line,
        // or wrapped at its words, where a word longer than the line runs
        // out at the side.
        const QFontMetrics metrics = label->fontMetrics();
        const QRect box = label->contentsRect();
        const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
        const QRect text = metrics.boundingRect(box, flags, label->text());
        if (text.left() < box.left() || text.right() > box.right())
            return QStringLiteral("needs %1 px wide").arg(text.width());
        // Up and down, what counts is the ink: a line's height has room
        // above and below the letters that a box may cut into unseen. The
        // letters reach from the first line's tallest to the last line's
        // lowest, and an underline as low as it is drawn.
        const QRect letters = metrics.tightBoundingRect(label->text());
        const int firstBaseline = text.top() + metrics.ascent();
        const int lastBaseline = text.bottom() + 1 - metrics.height() + metrics.ascent();
        const int top = firstBaseline + letters.top();
        int bottom = lastBaseline + letters.bottom();
        if (label->font().underline())
            bottom = std::max(bottom, lastBaseline + metrics.underlinePos() + metrics.lineWidth() - 1);
        return top >= box.top() && bottom <= box.bottom()
                   ? QString()
                   : QStringLiteral("its letters reach from %1 to %2 px").arg(top).arg(bottom);
    }
    if (const auto *button = qobject_cast<const QPushButton *>(w)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const QSize needed = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
        return needed.width() <= room.width() && needed.height() <= room.height()
                   ? QString()
                   : QStringLiteral("needs %1x%2 in %3x%4")
                         .arg(needed.width())
                         .arg(needed.height())
                         .arg(room.width())
                         .arg(room.height());
    }
    return {};
}

} // namespace Detail

// Where `window`, shown, departs from its given layout: its client area, and
// each named control in its parent. One line for each fault; none when all
// stands as given.
inline QStringList misplaced(QWidget *window, const Window &given)
{
    QStringList found;
    QWidget *client = Detail::clientOf(window);
    if (client->size() != given.clientSize())
        found << QStringLiteral("client area %1x%2, given %3x%4")
                     .arg(client->width())
                     .arg(client->height())
                     .arg(given.clientSize().width())
                     .arg(given.clientSize().height());
    for (const Control &control : given.controls) {
        const QWidget *w = client->findChild<QWidget *>(QLatin1String(control.name));
        if (!w)
            found << QStringLiteral("%1 missing").arg(QLatin1String(control.name));
        else if (const QString fault = Detail::misplaced(w, control); !fault.isEmpty())
            found << fault;
    }
    return found;
}

// The controls of `window` that run out of their parent or cut off their
// text, as the window shows them now (hidden ones too). One line for each
// fault; none when every text shows whole.
inline QStringList cutOff(QWidget *window)
{
    QStringList found;
    for (const QWidget *w : Detail::clientOf(window)->findChildren<QWidget *>()) {
        if (w->isWindow() || Detail::isBareFrame(w))
            continue;
        const QString name = w->objectName().isEmpty() ? QLatin1String(w->metaObject()->className()) : w->objectName();
        if (!w->parentWidget()->rect().contains(w->geometry()))
            found << QStringLiteral("%1 at %2 runs out of its parent %3")
                         .arg(name, Detail::describe(w->geometry()), Detail::describe(w->parentWidget()->rect()));
        if (!Detail::laidOutFace(w->font()))
            continue;
        if (const QString fault = Detail::clipped(w); !fault.isEmpty())
            found << QStringLiteral("%1 cuts off its text: %2, has %3x%4")
                         .arg(name, fault)
                         .arg(w->width())
                         .arg(w->height());
    }
    return found;
}

} // namespace Layouts
