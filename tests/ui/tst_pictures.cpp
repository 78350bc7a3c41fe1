// SPDX-License-Identifier: MIT
// The pictures built into the program: every one is there at its exact size
// and at exactly twice that size for high-DPI screens, and shows what it
// should (the right number of pips, laid out symmetrically, on a tile that is
// transparent outside its rounded shape). The program hands each out at the
// screen's density, decoded once and shared, and its window icon carries
// only small sizes.
//
// Built twice: for a screen at twice the usual density, and with
// NORMAL_DENSITY for an ordinary one.

#include "ui/DominoPictures.h"
#include "ui/Pictures.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QPointF>
#include <QTest>

#include <functional>
#include <vector>

namespace {

struct Blob
{
    int area = 0;
    QPointF centre;
};

// The 8-connected groups of pixels that pass the test.
std::vector<Blob> blobs(const QImage &image, const std::function<bool(QRgb)> &inBlob)
{
    const int w = image.width(), h = image.height();
    std::vector<char> seen(size_t(w) * size_t(h), 0);
    std::vector<Blob> found;
    std::vector<QPoint> stack;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (seen[size_t(y) * w + x] || !inBlob(image.pixel(x, y)))
                continue;
            Blob blob;
            double sx = 0, sy = 0;
            seen[size_t(y) * w + x] = 1;
            stack.push_back({x, y});
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                ++blob.area;
                sx += p.x() + 0.5;
                sy += p.y() + 0.5;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = p.x() + dx, ny = p.y() + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[size_t(ny) * w + nx])
                            continue;
                        if (!inBlob(image.pixel(nx, ny)))
                            continue;
                        seen[size_t(ny) * w + nx] = 1;
                        stack.push_back({nx, ny});
                    }
                }
            }
            blob.centre = {sx / blob.area, sy / blob.area};
            found.push_back(blob);
        }
    }
    return found;
}

bool isPip(QRgb c) { return qAlpha(c) >= 128 && qMax(qRed(c), qMax(qGreen(c), qBlue(c))) < 80; }

bool isWhitePip(QRgb c) { return qAlpha(c) >= 128 && qMin(qRed(c), qMin(qGreen(c), qBlue(c))) > 200; }

QImage load(const QString &path)
{
    QImage image(path);
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Pip layouts are symmetric about the centre: every pip, turned half a
// circle about the middle of the picture, lands on a pip of the same size.
void checkPointSymmetric(const std::vector<Blob> &pips, QSizeF size)
{
    const QPointF middle(size.width() / 2, size.height() / 2);
    for (const Blob &pip : pips) {
        const QPointF mirrored = 2 * middle - pip.centre;
        bool matched = false;
        for (const Blob &other : pips) {
            const QPointF d = other.centre - mirrored;
            if (qAbs(d.x()) < 0.25 && qAbs(d.y()) < 0.25 && qAbs(other.area - pip.area) <= 1 + pip.area / 50)
                matched = true;
        }
        QVERIFY2(matched,
                 qPrintable(QStringLiteral("pip at %1,%2 has no counterpart").arg(pip.centre.x()).arg(pip.centre.y())));
    }
}

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void sizes_data();
    void sizes();
    void dominoPips_data();
    void dominoPips();
    void proceedShowsFourHalves_data();
    void proceedShowsFourHalves();
    void iconIsRedDieShowingFive_data();
    void iconIsRedDieShowingFive();
    void pixmapAtScreenDensity_data();
    void pixmapAtScreenDensity();
    void picturesDecodedOnce();
    void windowIconOnlySmallSizes();
};

void TestPictures::sizes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    for (int k = 1; k <= 7; ++k)
        QTest::addRow("domino%d", k) << QStringLiteral("domino%1").arg(k) << QSize(78, 56);
    QTest::newRow("proceed") << QStringLiteral("proceed") << QSize(159, 111);
    QTest::newRow("icon") << QStringLiteral("icon") << QSize(32, 32);
    for (int s : {16, 48, 64, 128, 256})
        QTest::addRow("icon-%d", s) << QStringLiteral("icon-%1").arg(s) << QSize(s, s);
}

void TestPictures::sizes()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);

    const QImage normal(QStringLiteral(":/%1.png").arg(name));
    QCOMPARE(normal.size(), size);
    QVERIFY(normal.hasAlphaChannel());
    QCOMPARE(normal.devicePixelRatio(), 1.0);

    QImageReader reader(QStringLiteral(":/%1@2x.png").arg(name));
    const QImage twice = reader.read();
    QVERIFY2(!twice.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(twice.size(), size * 2);
    QVERIFY(twice.hasAlphaChannel());
    // Qt takes the ratio from the "@2x" in the name.
    QCOMPARE(twice.devicePixelRatio(), 2.0);
}

void TestPictures::dominoPips_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("pips");
    for (int k = 1; k <= 7; ++k) {
        const int pips = k == 7 ? 0 : k;
        QTest::addRow("domino%d", k) << QStringLiteral(":/domino%1.png").arg(k) << 1 << pips;
        QTest::addRow("domino%d@2x", k) << QStringLiteral(":/domino%1@2x.png").arg(k) << 2 << pips;
    }
}

void TestPictures::dominoPips()
{
    QFETCH(QString, path);
    QFETCH(int, scale);
    QFETCH(int, pips);

    const QImage image = load(path);
    QCOMPARE(image.size(), QSize(78, 56) * scale);

    const std::vector<Blob> found = blobs(image, isPip);
    QCOMPARE(int(found.size()), pips);
    for (const Blob &pip : found) {
        // A round pip about 11 pixels across (22 at 2x), not a stray dot or a smear.
        QVERIFY2(pip.area >= 70 * scale * scale && pip.area <= 120 * scale * scale,
                 qPrintable(QString::number(pip.area)));
    }
    checkPointSymmetric(found, QSizeF(image.size()));

    // A blue tile, transparent outside its rounded corners.
    const int w = image.width(), h = image.height();
    for (QPoint corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
        QCOMPARE(qAlpha(image.pixel(corner)), 0);
    const QRgb face = image.pixel(w / 2 - 10 * scale, h / 2); // clear of pips in every layout
    QCOMPARE(qAlpha(face), 255);
    QVERIFY(qBlue(face) > 2 * qRed(face) && qBlue(face) > 2 * qGreen(face));
    const QRgb rimMiddleLeft = image.pixel(scale * 2, h / 2);
    QCOMPARE(qAlpha(rimMiddleLeft), 255);
    QVERIFY(qGray(rimMiddleLeft) > qGray(face));
}

void TestPictures::proceedShowsFourHalves_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("1x") << QStringLiteral(":/proceed.png");
    QTest::newRow("2x") << QStringLiteral(":/proceed@2x.png");
}

void TestPictures::proceedShowsFourHalves()
{
    QFETCH(QString, path);
    // Two dominoes, 6|3 and 5|2.
    QCOMPARE(int(blobs(load(path), isPip).size()), 6 + 3 + 5 + 2);
}

void TestPictures::iconIsRedDieShowingFive_data()
{
    QTest::addColumn<QString>("path");
    for (const char *name : {"icon-16", "icon", "icon-48", "icon-64", "icon-128", "icon-256"}) {
        QTest::addRow("%s", name) << QStringLiteral(":/%1.png").arg(QLatin1String(name));
        QTest::addRow("%s@2x", name) << QStringLiteral(":/%1@2x.png").arg(QLatin1String(name));
    }
}

void TestPictures::iconIsRedDieShowingFive()
{
    QFETCH(QString, path);
    const QImage image = load(path);

    const std::vector<Blob> pips = blobs(image, isWhitePip);
    QCOMPARE(int(pips.size()), 5);
    checkPointSymmetric(pips, QSizeF(image.size()));

    // Between the pips the face is red.
    const int w = image.width();
    const QRgb face = image.pixel(w / 2, w / 4);
    QCOMPARE(qAlpha(face), 255);
    QVERIFY(qRed(face) > 2 * qGreen(face) && qRed(face) > 2 * qBlue(face));
}

namespace {

// Pixmaps hold premultiplied colours, so pictures are compared that way.
QImage premultiplied(const QImage &image) { return image.convertToFormat(QImage::Format_ARGB32_Premultiplied); }

bool highDensity() { return qGuiApp->devicePixelRatio() > 1.0; }

} // namespace

void TestPictures::pixmapAtScreenDensity_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::newRow("icon") << QStringLiteral("icon") << QSize(32, 32);
    QTest::newRow("domino4") << QStringLiteral("domino4") << QSize(78, 56);
    QTest::newRow("proceed") << QStringLiteral("proceed") << QSize(159, 111);
}

void TestPictures::pixmapAtScreenDensity()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);

    // On a high-density screen the drawn 2x picture, not the 1x one scaled
    // up; on an ordinary screen the 1x one. Either way the same size in
    // logical pixels.
    const QPixmap pixmap = Pictures::pixmap(QStringLiteral(":/%1.png").arg(name));
    QCOMPARE(pixmap.deviceIndependentSize().toSize(), size);
    const QString drawn = highDensity() ? QStringLiteral(":/%1@2x.png") : QStringLiteral(":/%1.png");
    QCOMPARE(pixmap.devicePixelRatio(), highDensity() ? 2.0 : 1.0);
    QCOMPARE(premultiplied(pixmap.toImage()), premultiplied(QImage(drawn.arg(name))));
}

void TestPictures::picturesDecodedOnce()
{
    // Every list, and every window that shows a picture, holds the one
    // decoded copy: the same pixmap data, not a copy decoded again.
    const DominoPictures one, other;
    for (int number = 1; number <= DominoPictures::Count; ++number) {
        const QPixmap picture = one.picture(number);
        QVERIFY(!picture.isNull());
        QCOMPARE(other.picture(number).cacheKey(), picture.cacheKey());
        QCOMPARE(Pictures::pixmap(QStringLiteral(":/domino%1.png").arg(number)).cacheKey(), picture.cacheKey());
    }
    QCOMPARE(Pictures::pixmap(QStringLiteral(":/proceed.png")).cacheKey(),
             Pictures::pixmap(QStringLiteral(":/proceed.png")).cacheKey());
}

void TestPictures::windowIconOnlySmallSizes()
{
    // The window system gets every size the icon holds with each window;
    // the large ones belong to the desktop's icon theme.
    const QIcon icon = Pictures::appIcon();
    const qreal ratio = qGuiApp->devicePixelRatio();
    for (const QSize &size : icon.availableSizes())
        QVERIFY2(size.width() <= 48 * ratio && size.height() <= 48 * ratio,
                 qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));

    // Each small size is the drawn picture, sharp at the screen's density.
    for (const auto &[pixels, name] : {std::pair{16, "icon-16"}, {32, "icon"}, {48, "icon-48"}}) {
        const QImage shown = icon.pixmap(QSize(pixels, pixels), ratio).toImage();
        const QString drawn = highDensity() ? QStringLiteral(":/%1@2x.png") : QStringLiteral(":/%1.png");
        QCOMPARE(premultiplied(shown), premultiplied(QImage(drawn.arg(QLatin1String(name)))));
    }
}

int main(int argc, char **argv)
{
#ifndef NORMAL_DENSITY
    // A screen at twice the usual density: a picture's "@2x" file is taken
    // only when the application runs on such a screen.
    qputenv("QT_SCALE_FACTOR", "2");
#endif
    QGuiApplication app(argc, argv);
    TestPictures test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pictures.moc"
