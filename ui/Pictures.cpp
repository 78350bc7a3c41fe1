// SPDX-License-Identifier: MIT
#include "ui/Pictures.h"

#include <QGuiApplication>
#include <QHash>
#include <QImageReader>

namespace Pictures {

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

} // namespace Pictures
