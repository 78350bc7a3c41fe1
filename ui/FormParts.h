#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

class ClickLabel;
class QAction;
class QLabel;
class QMainWindow;
class QMenu;
class QMenuBar;
class QPushButton;

// Pieces the main, reading and About windows have in common: their colours,
// the Verdana fonts, the banner and offer links, buttons, menu entries and
// the fixed client area below a menu bar.
namespace FormParts {

inline const QColor Black{0x00, 0x00, 0x00};
inline const QColor Orange{0xFF, 0x80, 0x00};
inline const QColor LightGreen{0x80, 0xFF, 0x80};
inline const QColor Red{0xFF, 0x00, 0x00};
inline const QColor Blue{0x00, 0x00, 0xFF};
inline const QColor Magenta{0xFF, 0x00, 0xFF};
inline const QColor Silver{0xC0, 0xC0, 0xC0};

// The two offers to site owners, as the user reads them. The co-brand text
// keeps its two double spaces and the missing space after "details.".
inline const QString CoBrandCaption = QStringLiteral(
    "Co-brand this software for your site.  Increase loyalty and traffic to your site. Put your site's name "
    "&  link here. See \"Help\" for details.Click Here for more info on co-branding.");
inline const QString FullBrandCaption = QStringLiteral(
    "Home Business Opportunity. Start your own Internet business and make money online. Get this software "
    "fully branded for your website. Click here for more details.");

QFont verdana(qreal pointSize, bool bold = false, bool underline = false);

// A picture from the resources at its own size in logical pixels, taken from
// its "@2x" version on a high-density screen.
QPixmap picture(const QString &resource);

// Caption, icon and no minimise or maximise box; the client area below the
// menu bar gets exactly the given size, and the window cannot be resized.
// Returns the black client area, the parent of the window's controls.
QWidget *setUpMenuWindow(QMainWindow *window, int clientWidthTwips, int clientHeightTwips);

// The banner link at the top of the main and reading windows.
ClickLabel *bannerLink(QWidget *parent, const QRect &geometry);

// One of the two offer links: blue, bold, underlined, opaque, wrapped.
ClickLabel *offerLink(QWidget *parent, const QString &name, const QString &caption, const QRect &geometry,
                      Qt::Alignment alignment);

// A label whose text wraps within its box.
QLabel *wrappedLabel(QWidget *parent, const QString &name, const QString &text, const QRect &geometry,
                     const QColor &color, const QFont &font, Qt::Alignment alignment);

// Widens a one-line label whose text is wider than its box (a font other
// than Verdana can run wider), keeping its left edge and its container.
void fitWidth(QLabel *label);

// A push button with a silver face and Verdana 8.25 pt bold.
QPushButton *button(QWidget *parent, const QString &name, const QString &caption, const QRect &geometry);

QMenu *menu(QMenuBar *bar, const QString &name, const QString &caption);
// A menu entry, or a top-level entry when added to the bar itself.
QAction *entry(QWidget *menuOrBar, const QString &name, const QString &caption);
QAction *separator(QMenu *menu, const QString &name);

} // namespace FormParts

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
