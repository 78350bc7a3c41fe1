#include "modSettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

#include <array>

namespace {

// Windows-1252 is the code page of the stored text, whatever the system's own
// locale. Bytes 0xA0..0xFF are the Latin-1 characters of the same number; this
// table holds 0x80..0x9F. The five bytes the code page leaves undefined stand
// for the control characters of the same number, so they survive a round trip.
constexpr std::array<char16_t, 32> HighBytes = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80..0x87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 0x88..0x8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90..0x97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 0x98..0x9F
};

constexpr int QuestionMark = 0x3F;

// The Windows-1252 byte of a character; one the code page cannot hold
// becomes "?", as the platform's own conversion does.
int byteOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (std::size_t i = 0; i < HighBytes.size(); ++i) {
        if (HighBytes[i] == u)
            return 0x80 + static_cast<int>(i);
    }
    return QuestionMark;
}

QChar charOf(int byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return QChar(HighBytes[static_cast<std::size_t>(byte - 0x80)]);
    return QChar(static_cast<char16_t>(byte));
}

// Moves every character's code by `shift`; a character whose new code is no
// byte any more is left out.
QString shifted(const QString &text, int shift)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const int code = byteOf(c) + shift;
        if (code >= 0 && code <= 0xFF)
            result.append(charOf(code));
    }
    return result;
}

QString storedKey(const QString &key) { return QStringLiteral("Settings/") + modSettings::EncodeSetting(key); }

// After the settings file has been replaced, the folder entry that names the
// new file must reach the disk as well, or a power cut could still bring the
// old file back.
void syncFolderOf(const QString &fileName)
{
#ifdef Q_OS_UNIX
    if (fileName.isEmpty())
        return;
    const QByteArray folder = QFile::encodeName(QFileInfo(fileName).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(fileName);
#endif
}

} // namespace

// The store is QSettings in the platform's native format, with the program's
// application name as both organisation and application: on Linux the file
// <XDG config folder>/<name>/<name>.conf, on Windows the registry key
// HKEY_CURRENT_USER\Software\<name>\<name>. The name is read at each call, so
// a copy of the executable under another file name keeps settings of its own.
// No fallbacks: only the user's own file counts.
//
// Writing: QSettings writes the whole file to a new temporary file, flushes it
// to disk and renames it over the old one (QSaveFile), so an interrupted
// write leaves either the old or the new file; the folder is flushed after
// the rename. A file that cannot be read or parsed reads as empty, and
// a store that cannot be written is left as it is; neither is reported.
namespace modSettings {

QString EncodeSetting(const QString &text) { return shifted(text, 85); }

QString DecodeSetting(const QString &text) { return shifted(text, -85); }

QString ReadSetting(const QString &key)
{
    const QString name = QCoreApplication::applicationName();
    if (name.isEmpty())
        return {};
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, name, name);
    store.setFallbacksEnabled(false);
    const QString value = store.value(storedKey(key), QString()).toString();
    // Checked after the read: sections are parsed when first asked for, so
    // a fault in one may show only then.
    if (store.status() != QSettings::NoError)
        return {};
    return DecodeSetting(value);
}

void WriteSetting(const QString &key, const QString &value)
{
    const QString name = QCoreApplication::applicationName();
    if (name.isEmpty())
        return;
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, name, name);
    store.setFallbacksEnabled(false);
    if (!store.isWritable())
        return;
    store.setValue(storedKey(key), EncodeSetting(value));
    store.sync();
    if (store.status() != QSettings::AccessError)
        syncFolderOf(store.fileName());
}

} // namespace modSettings
