#pragma once

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QString>

class QWidget;

// Small building blocks shared by the program's windows.
namespace Widgets {

inline const QString AppTitle = QStringLiteral("VX Tessarion");
inline const QString WindowCaption = QStringLiteral("VX Tessarion v1.25");

// A font by family and point size (8.25 pt and the like); a missing family
// falls back to a close sans-serif.
QFont font(const QString &family, qreal pointSize, bool bold = false, bool underline = false);

void setTextColor(QWidget *widget, const QColor &color);
void setBackground(QWidget *widget, const QColor &color);

// Caption, icon, fixed client size in twips, no minimise or maximise box.
void setUpWindow(QWidget *window, int clientWidthTwips, int clientHeightTwips);

// Puts a top-level window in the centre of the screen it is on.
void centreOnScreen(QWidget *window);

// A borderless frame that only groups other controls.
QFrame *strip(QWidget *parent, const QRect &geometry, const QColor &background);

// A plain-text label; `name` becomes its object name.
QLabel *label(QWidget *parent, const QString &name, const QString &text, const QRect &geometry, const QColor &color,
              const QFont &font);

// The program's icon.
QIcon appIcon();

} // namespace Widgets

// A label that reacts to a left click: link labels and clickable pictures.
// Link controls show the pointing-hand pointer.
class ClickLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ClickLabel(QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};

namespace Widgets {
// A link label: ClickLabel with the link pointer.
ClickLabel *link(QWidget *parent, const QString &name, const QString &text, const QRect &geometry, const QColor &color,
                 const QFont &font);
} // namespace Widgets
