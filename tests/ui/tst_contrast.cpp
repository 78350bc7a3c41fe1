// SPDX-License-Identifier: MIT
// Every text whose colour a window fixes stays readable under a dark desktop
// theme: each window is drawn under a dark palette and each such text is
// measured against the pixels behind it (WCAG's contrast ratio, at least
// 4.5 : 1). The closing window's refer-a-friend form keeps the look it has
// on a light desktop under a dark one too.

#include "tests/ui/UiTestSupport.h"
#include "ui/frmAbout.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace UiTest;

namespace {

// A dark theme as desktops ship them: light text on dark faces.
QPalette darkPalette()
{
    QPalette p;
    const QColor window(0x2b, 0x2b, 0x2b), base(0x1e, 0x1e, 0x1e), text(0xee, 0xee, 0xee);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    p.setColor(QPalette::Midlight, QColor(0x45, 0x45, 0x45));
    p.setColor(QPalette::Mid, QColor(0x25, 0x25, 0x25));
    p.setColor(QPalette::Dark, QColor(0x18, 0x18, 0x18));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(0x6c, 0xb4, 0xff));
    return p;
}

double luminance(QRgb rgb)
{
    const auto channel = [](int c) {
        const double s = c / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
           && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The text colour that the window fixes for a control, if it fixes one.
std::optional<QColor> fixedTextColour(QWidget *w)
{
    const QPalette::ColorRole role = qobject_cast<QAbstractButton *>(w) ? QPalette::ButtonText : QPalette::WindowText;
    const QPalette p = w->palette();
    if (!p.isBrushSet(QPalette::Active, role))
        return std::nullopt;
    return p.color(QPalette::Active, role);
}

// How a text colour is drawn over an area of a window's picture: the number
// of pixels in that colour, and the most common colour of the others within
// the box the text spans (the face behind the text, and not a control's
// border or the shades of a button's gradient).
struct Drawn
{
    int textPixels = 0;
    QRgb face = 0;
};

Drawn drawnOver(const QImage &shot, const QRect &area, QRgb text)
{
    Drawn drawn;
    QRect textBox;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (near(shot.pixel(x, y), text, 24)) {
                ++drawn.textPixels;
                textBox |= QRect(x, y, 1, 1);
            }
        }
    }
    QHash<QRgb, int> behind;
    for (int y = textBox.top(); y <= textBox.bottom(); ++y) {
        for (int x = textBox.left(); x <= textBox.right(); ++x) {
            const QRgb pixel = shot.pixel(x, y);
            if (!near(pixel, text, 24))
                ++behind[pixel];
        }
    }
    const auto face = std::max_element(behind.constKeyValueBegin(), behind.constKeyValueEnd(),
                                       [](const auto &a, const auto &b) { return a.second < b.second; });
    if (face != behind.constKeyValueEnd())
        drawn.face = face->first;
    return drawn;
}

// The window as it shows now, and where a control of it lies in the picture.
QImage shotOf(QWidget *window) { return window->grab().toImage().convertToFormat(QImage::Format_RGB32); }

QRect areaIn(const QImage &shot, QWidget *window, QWidget *control)
{
    const qreal ratio = shot.devicePixelRatio();
    return QRect(control->mapTo(window, QPoint(0, 0)) * ratio, control->size() * ratio) & shot.rect();
}

// The role of the text drawn over a face of the given role.
QPalette::ColorRole textRoleOver(QPalette::ColorRole face)
{
    return face == QPalette::Base ? QPalette::Text : QPalette::ButtonText;
}

QString shownText(QWidget *w)
{
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->text();
    return {};
}

} // namespace

class TestContrast : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        seams.install();
        lightPalette = QApplication::palette();
        QApplication::setPalette(darkPalette());
    }
    void init()
    {
        frmMain::setPauseForTests([](int) {});
    }
    void cleanup()
    {
        frmMain::setPauseForTests({});
        delete about;
        seams.reset();
        flushDeletes();
        QApplication::setPalette(darkPalette());
    }
    void cleanupTestCase() { seams.uninstall(); }

    void fixedTextsReadable_data();
    void fixedTextsReadable();
    void referralFormKeepsLightLook_data();
    void referralFormKeepsLightLook();

private:
    // Draws the window as it shows now and checks its fixed-colour texts;
    // returns the names of the controls it checked.
    QStringList checkWindow(QWidget *window);

    // A control of the closing window as the desktop's palette makes it: its
    // face and text colours, and how they are drawn.
    struct Look
    {
        QColor face;
        QColor text;
        Drawn drawn;
    };
    void lookUnder(const QPalette &desktop, const QString &control, QPalette::ColorRole faceRole, Look &look);

    UiSeams seams;
    QPointer<frmAbout> about;
    // The platform's own palette, as a light desktop gives it.
    QPalette lightPalette;
};

void TestContrast::fixedTextsReadable_data()
{
    QTest::addColumn<QString>("window");    // as UiTest::windowNamed names it
    QTest::addColumn<QString>("state");     // what it shows beyond its first look
    QTest::addColumn<QStringList>("texts"); // the fixed-colour texts it shows

    const QStringList mainTexts = {"Label61", "Label4", "Label5", "lblClickMessage"};
    QTest::newRow("main, full-brand offer in front") << "main"
                                                     << "" << mainTexts + QStringList{"lblFullBrand"};
    QTest::newRow("main, co-brand offer in front") << "main"
                                                   << "co-brand" << mainTexts + QStringList{"lblCobrand"};
    QTest::newRow("main, waiting") << "main"
                                   << "waiting" << QStringList{"Label61", "Label4", "Label5", "pi", "lblFullBrand"};
    QTest::newRow("reading") << "display"
                             << "" << QStringList{"Label61", "Label2",  "lblDominoNumber", "lblDominoMassage",
                                                  "cmdOK",   "cmdExit", "lblCobrand"};
    QTest::newRow("About") << "about"
                           << "" << QStringList{"cmdOK", "Label1", "Label2", "lblCoBrand", "Label3", "lblHomePage"};
    QTest::newRow("closing") << "nag"
                             << "" << QStringList{"cmdClose",    "cmdSubmit",   "Label1", "Label2",     "Check1",
                                                  "Frame1Title", "Frame2Title", "Label3", "lblGoToHome"};
}

void TestContrast::fixedTextsReadable()
{
    QFETCH(QString, window);
    QFETCH(QString, state);
    QFETCH(QStringList, texts);

    QWidget *w = windowNamed(window, about);
    w->show();
    QStringList checked;
    if (state == QLatin1String("co-brand")) {
        UiSeams::feedRandom({0.0f});
        qobject_cast<frmMain *>(w)->CoBrand_Randomize();
    }
    if (state == QLatin1String("waiting")) {
        // Drawn while "Please Wait" is up, on the way to a reading.
        frmMain::setPauseForTests([&](int) { checked = checkWindow(w); });
        readingOf(2, 3);
    } else {
        checked = checkWindow(w);
    }
    if (QTest::currentTestFailed())
        return;
    // Every fixed-colour text that the window shows was found and measured.
    checked.sort();
    texts.sort();
    QCOMPARE(checked, texts);
}

QStringList TestContrast::checkWindow(QWidget *window)
{
    const QImage shot = shotOf(window);
    QStringList checked;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        const std::optional<QColor> colour = fixedTextColour(w);
        if (!colour || !w->isVisibleTo(window) || shownText(w).trimmed().isEmpty())
            continue;
        const QRgb text = colour->rgb();
        const Drawn drawn = drawnOver(shot, areaIn(shot, window, w), text);
        const QString what = QLatin1String(window->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
        // The text is drawn in its colour ...
        if (drawn.textPixels < 10) {
            QTest::qFail(qPrintable(what + QStringLiteral(": its text colour %1 is not drawn").arg(colour->name())),
                         __FILE__, __LINE__);
            return checked;
        }
        // ... on a face whose most common colour gives it enough contrast.
        const double ratioFound = contrast(text, drawn.face);
        if (ratioFound < 4.5) {
            QTest::qFail(qPrintable(what
                                    + QStringLiteral(": %1 on %2 has a contrast of %3 : 1")
                                          .arg(colour->name(), QColor(drawn.face).name())
                                          .arg(ratioFound, 0, 'f', 2)),
                         __FILE__, __LINE__);
            return checked;
        }
        checked << w->objectName();
    }
    return checked;
}

// The refer-a-friend form's fields and buttons take their colours from the
// desktop unless the window fixes them; on a white window a dark desktop
// would turn them into dark patches. Each must look under the dark palette as
// it does under the light one, which it must not change either.
void TestContrast::referralFormKeepsLightLook_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QPalette::ColorRole>("faceRole");

    for (const char *field : {"txtName", "txtEmail", "txtFriendName", "txtFriendEmail"})
        QTest::newRow(field) << field << QPalette::Base;
    for (const char *button : {"cmdClose", "cmdSubmit"})
        QTest::newRow(button) << button << QPalette::Button;
}

void TestContrast::referralFormKeepsLightLook()
{
    QFETCH(QString, control);
    QFETCH(QPalette::ColorRole, faceRole);

    Look light, dark;
    lookUnder(lightPalette, control, faceRole, light);
    lookUnder(darkPalette(), control, faceRole, dark);
    if (QTest::currentTestFailed())
        return;

    // On a light desktop the form shows the desktop's own light colours (a
    // desktop's light grey may differ by a shade from the one kept) ...
    QVERIFY2(near(light.face.rgb(), lightPalette.color(faceRole).rgb(), 16), qPrintable(light.face.name()));
    QCOMPARE(light.text, lightPalette.color(textRoleOver(faceRole)));
    // ... and keeps them on a dark one,
    QCOMPARE(dark.face, light.face);
    QCOMPARE(dark.text, light.text);
    // drawn alike (a focused button's face takes a tint of the desktop's
    // highlight colour) ...
    QVERIFY2(near(dark.drawn.face, light.drawn.face, 8),
             qPrintable(QColor(dark.drawn.face).name() + QLatin1String(" against ") + QColor(light.drawn.face).name()));
    // ... with the text readable on its face.
    QVERIFY(dark.drawn.textPixels >= 10);
    QVERIFY2(contrast(dark.text.rgb(), dark.drawn.face) >= 4.5, qPrintable(QColor(dark.drawn.face).name()));
}

void TestContrast::lookUnder(const QPalette &desktop, const QString &control, QPalette::ColorRole faceRole, Look &look)
{
    QApplication::setPalette(desktop);
    QWidget *nag = windowNamed(QStringLiteral("nag"), about);
    nag->show();
    QWidget *c = UiTest::control(nag, control.toLatin1().constData());
    QVERIFY(c);
    look.face = c->palette().color(faceRole);
    look.text = c->palette().color(textRoleOver(faceRole));
    const QImage shot = shotOf(nag);
    look.drawn = drawnOver(shot, areaIn(shot, nag, c), look.text.rgb());
    // The next look is of a window made afresh.
    seams.reset();
    flushDeletes();
}

QTEST_MAIN(TestContrast)
#include "tst_contrast.moc"
