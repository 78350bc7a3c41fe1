// SPDX-License-Identifier: MIT
#include "ui/ButtonStyle.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionButton>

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

} // namespace

QStyle *buttonStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = new SharedPaletteStyle;
        style->setParent(QCoreApplication::instance());
    }
    return style;
}
