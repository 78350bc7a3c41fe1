// SPDX-License-Identifier: MIT
#include "settings/IniText.h"
#include "settings/modSettings.h"
#include "tests/settings/TempStore.h"

#include <QtTest>

#include <memory>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <ftw.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "settings/UserFolders.h"

using modSettings::ReadSetting;
using modSettings::WriteSetting;

namespace {

const QString App = QStringLiteral("StoreTest");

// Each Windows-1252 code from 0 to 170 once, as its character.
QString allCodesUpTo170()
{
    QString text;
    for (char16_t code = 0; code < 0x80; ++code)
        text.append(QChar(code));
    text += QStringLiteral(u"€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ");
    for (char16_t code = 0xA0; code <= 0xAA; ++code)
        text.append(QChar(code));
    return text;
}

#ifdef Q_OS_UNIX
// Every file below `folder`, with its bytes.
QMap<QString, QByteArray> filesBelow(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Links and special files are recorded, never opened: a FIFO would
        // block the reader.
        const QFileInfo info(path);
        if (info.isSymLink()) {
            files.insert(path, "link to " + QFile::encodeName(info.symLinkTarget()));
            continue;
        }
        if (!info.isFile()) {
            files.insert(path, "special file");
            continue;
        }
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            files.insert(path, file.readAll());
    }
    return files;
}

// The names in a folder, as bytes (QDir cannot name what is not UTF-8).
QList<QByteArray> namesIn(const QByteArray &folder)
{
    QList<QByteArray> names;
    if (DIR *dir = ::opendir(folder.constData())) {
        while (const struct dirent *entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                names << name;
        }
        ::closedir(dir);
    }
    return names;
}

// Removes a tree whose names need not be UTF-8.
void removeTree(const QByteArray &folder)
{
    ::nftw(
        folder.constData(), [](const char *path, const struct stat *, int, struct FTW *) { return ::remove(path); }, 16,
        FTW_DEPTH | FTW_PHYS);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
#endif

} // namespace

class TestStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void absentKeyReadsEmpty();
    void writeThenRead_data();
    void writeThenRead();
    void laterWriteReplacesValue();
    void applicationsKeepSeparateSettings();
#ifdef Q_OS_UNIX
    // The settings file and what may stand in its place.
    void storedFileHoldsNoPlainText();
    void writeReplacesTheWholeFile();
    void faultyStore_data();
    void faultyStore();
    void readsWhatQSettingsWrote();
    void writesWhatQSettingsReads_data();
    void writesWhatQSettingsReads();
    void readsAsQSettingsReads_data();
    void readsAsQSettingsReads();
    void nonUtf8Home();
#else
    void storedInTheRegistryWithoutPlainText();
#endif

private:
    std::unique_ptr<TempStore> m_store;
};

void TestStore::init() { m_store = std::make_unique<TempStore>(App); }

void TestStore::cleanup()
{
    const QString folder = m_store->folderOf(App);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(m_store->fileOf(App), QFile::ReadOwner | QFile::WriteOwner);
    m_store.reset();
}

void TestStore::absentKeyReadsEmpty()
{
    QCOMPARE(ReadSetting(QStringLiteral("Duration")), QString());
    WriteSetting(QStringLiteral("Other"), QStringLiteral("1"));
    QCOMPARE(ReadSetting(QStringLiteral("Duration")), QString());
    QCOMPARE(ReadSetting(QStringLiteral("Other")), QStringLiteral("1"));
}

void TestStore::writeThenRead_data()
{
    QTest::addColumn<QString>("value");

    QTest::newRow("short date") << QStringLiteral("8/28/26");
    QTest::newRow("date with 8s") << QStringLiteral("28.08.2026");
    QTest::newRow("spaces kept") << QStringLiteral("  28 Aug 2026 ");
    QTest::newRow("INI syntax") << QStringLiteral("[Settings]\r\n;a=b,\"c\"\\@Invalid()");
    QTest::newRow("every code 0 to 170") << allCodesUpTo170();
}

void TestStore::writeThenRead()
{
    QFETCH(QString, value);
    WriteSetting(QStringLiteral("Duration"), value);
    QCOMPARE(ReadSetting(QStringLiteral("Duration")), value);
}

void TestStore::laterWriteReplacesValue()
{
    WriteSetting(QStringLiteral("Duration"), QStringLiteral("1/1/26"));
    WriteSetting(QStringLiteral("Duration"), QStringLiteral("2/2/26"));
    QCOMPARE(ReadSetting(QStringLiteral("Duration")), QStringLiteral("2/2/26"));
    WriteSetting(QStringLiteral("Duration"), QString());
    QCOMPARE(ReadSetting(QStringLiteral("Duration")), QString());
}

void TestStore::applicationsKeepSeparateSettings()
{
    WriteSetting(QStringLiteral("Duration"), QStringLiteral("1/1/26"));

    QCoreApplication::setApplicationName(QStringLiteral("RenamedCopy"));
    QCOMPARE(ReadSetting(QStringLiteral("Duration")), QString());
    WriteSetting(QStringLiteral("Duration"), QStringLiteral("2/2/26"));
#ifdef Q_OS_UNIX
    QVERIFY(QFileInfo::exists(m_store->fileOf(QStringLiteral("RenamedCopy"))));
#else
    QVERIFY(QSettings(m_store->registryOf(QStringLiteral("RenamedCopy")), QSettings::NativeFormat)
                .childGroups()
                .contains(QStringLiteral("Settings")));
#endif

    QCoreApplication::setApplicationName(App);
    QCOMPARE(ReadSetting(QStringLiteral("Duration")), QStringLiteral("1/1/26"));
}

#ifdef Q_OS_UNIX
void TestStore::storedFileHoldsNoPlainText()
{
    WriteSetting(QStringLiteral("Duration"), QStringLiteral("28.08.2026"));

    const auto files = filesBelow(m_store->configPath());
    QCOMPARE(files.keys(), QStringList{m_store->fileOf(App)});
    const QByteArray bytes = files.first();
    QVERIFY(bytes.contains("[Settings]"));
    QVERIFY2(!bytes.contains("Duration"), bytes.constData());
    QVERIFY2(!bytes.toLower().contains("duration"), bytes.constData());
    QVERIFY2(!bytes.contains("28.08.2026"), bytes.constData());
}

void TestStore::writeReplacesTheWholeFile()
{
    // A file rewritten in place could be left half-written by a crash; the
    // store writes a new file and renames it over the old one instead.
    const QByteArray path = QFile::encodeName(m_store->fileOf(App));
    struct stat before
    {
    };
    struct stat after
    {
    };
    WriteSetting(QStringLiteral("Duration"), QStringLiteral("1/1/26"));
    QCOMPARE(::stat(path.constData(), &before), 0);
    WriteSetting(QStringLiteral("Duration"), QStringLiteral("2/2/26"));
    QCOMPARE(::stat(path.constData(), &after), 0);
    QVERIFY(before.st_ino != after.st_ino);
    // Nothing left behind beside the file.
    QCOMPARE(QDir(m_store->folderOf(App)).entryList(QDir::Files | QDir::Hidden),
             QStringList{App + QStringLiteral(".conf")});
}

enum class Fault {
    None,
    FolderInPlaceOfFile,
    FileInPlaceOfConfigFolder,
    FileInPlaceOfConfigRoot,
    CorruptFile,
    BinaryFile,
    OversizeFile,
    UnreadableFile,
    ReadOnlyFolder,
    FifoInPlaceOfFile,
    LinkToFile,
    LinkToFifo,
    LinkToFolder,
    DanglingLink,
    EmptyLockLeftBehind,
    LockOfEndedProcess,
    FolderInPlaceOfLock,
    LeftoversOfInterruptedWrite,
    LockOfAnotherHost,
    LockOfRenamedHost,
    LockOfLiveProcess,
    FolderWritableByOthers,
    ConfigRootWritableByOthers,
    LinkIntoFolderWritableByOthers,
    LinkOfAnotherUser,
    FolderOfAnotherUser,
    UsersOwnFilesBesideLinkTarget,
};
Q_DECLARE_METATYPE(Fault)

void TestStore::faultyStore_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("readBefore");
    QTest::addColumn<QString>("readAfterWrite");

    // The hand-written file the corrupt ones start from, as it reads when sound.
    QTest::newRow("sound file") << Fault::None << QStringLiteral("old") << QStringLiteral("new");
    QTest::newRow("folder in place of the file") << Fault::FolderInPlaceOfFile << QString() << QString();
    QTest::newRow("file in place of the program's folder")
        << Fault::FileInPlaceOfConfigFolder << QString() << QString();
    QTest::newRow("file in place of the configuration folder")
        << Fault::FileInPlaceOfConfigRoot << QString() << QString();
    // A corrupt file is not trusted, but the next write puts a sound one in
    // its place.
    QTest::newRow("corrupt file") << Fault::CorruptFile << QString() << QStringLiteral("new");
    QTest::newRow("binary file") << Fault::BinaryFile << QString() << QStringLiteral("new");
    QTest::newRow("100 MB file") << Fault::OversizeFile << QString() << QStringLiteral("new");
    QTest::newRow("unreadable file") << Fault::UnreadableFile << QString() << QString();
    // The file reads, but no new one can be put in its place: it is left as
    // it was, and still reads.
    QTest::newRow("read-only folder") << Fault::ReadOnlyFolder << QStringLiteral("old") << QStringLiteral("old");
    // Never opened, so nothing blocks.
    QTest::newRow("FIFO in place of the file") << Fault::FifoInPlaceOfFile << QString() << QString();
    // A link to a regular file (a dotfiles folder) is followed; a link to
    // anything else is neither opened nor replaced, nor is its target created.
    QTest::newRow("link to a regular file") << Fault::LinkToFile << QStringLiteral("old") << QStringLiteral("new");
    QTest::newRow("link to a FIFO") << Fault::LinkToFifo << QString() << QString();
    QTest::newRow("link to a folder") << Fault::LinkToFolder << QString() << QString();
    QTest::newRow("dangling link") << Fault::DanglingLink << QString() << QString();
    // The lock of a copy that no longer runs is no reason to wait.
    QTest::newRow("empty lock left behind")
        << Fault::EmptyLockLeftBehind << QStringLiteral("old") << QStringLiteral("new");
    QTest::newRow("lock of an ended process")
        << Fault::LockOfEndedProcess << QStringLiteral("old") << QStringLiteral("new");
    // The store takes no lock of its own: what stands in the place of an
    // earlier version's lock is left, and stops nothing.
    QTest::newRow("folder in place of the lock")
        << Fault::FolderInPlaceOfLock << QStringLiteral("old") << QStringLiteral("new");
    QTest::newRow("left-overs of an interrupted write")
        << Fault::LeftoversOfInterruptedWrite << QStringLiteral("old") << QStringLiteral("new");
    // A lock naming another host on a local disk, or this machine under an
    // earlier host name, was left by a copy that is gone.
    QTest::newRow("lock of another host") << Fault::LockOfAnotherHost << QStringLiteral("old") << QStringLiteral("new");
    QTest::newRow("lock of this machine under another host name")
        << Fault::LockOfRenamedHost << QStringLiteral("old") << QStringLiteral("new");
    // A live holder's lock is left where it is; the write goes on beside it.
    QTest::newRow("lock of a live process")
        << Fault::LockOfLiveProcess << QStringLiteral("old") << QStringLiteral("new");
    // Folders and links that another user can write or owns: neither read
    // nor written, and nothing is followed.
    QTest::newRow("settings folder writable by others") << Fault::FolderWritableByOthers << QString() << QString();
    QTest::newRow("configuration folder writable by others")
        << Fault::ConfigRootWritableByOthers << QString() << QString();
    QTest::newRow("link into a folder writable by others")
        << Fault::LinkIntoFolderWritableByOthers << QString() << QString();
    QTest::newRow("link of another user") << Fault::LinkOfAnotherUser << QString() << QString();
    QTest::newRow("settings folder of another user") << Fault::FolderOfAnotherUser << QString() << QString();
    // A link into a dotfiles folder: files the user named there stay.
    QTest::newRow("user's own files beside a link's target")
        << Fault::UsersOwnFilesBesideLinkTarget << QStringLiteral("old") << QStringLiteral("new");
}

void TestStore::faultyStore()
{
    QFETCH(Fault, fault);
    QFETCH(QString, readBefore);
    QFETCH(QString, readAfterWrite);

    const QString folder = m_store->folderOf(App);
    const QString file = m_store->fileOf(App);
    // Where links point: outside the configuration folder.
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    const QString target = elsewhere.filePath(QStringLiteral("target"));
    // "Duration" = "old", encoded, as the store writes it.
    const QByteArray soundFile = "[Settings]\n%U2122%CA%C7%B6%C9%BE%C4%C3=" + QStringLiteral(u"ÄÁ¹").toUtf8() + "\n";
    const auto soundStore = [&] { return QDir().mkpath(folder) && writeFile(file, soundFile); };
    const auto linkTo = [&](const QString &to) { return QDir().mkpath(folder) && QFile::link(to, file); };

    switch (fault) {
    case Fault::None:
        QVERIFY(soundStore());
        break;
    case Fault::FolderInPlaceOfFile:
        QVERIFY(QDir().mkpath(file));
        break;
    case Fault::FileInPlaceOfConfigFolder:
        QVERIFY(writeFile(folder, "not a folder"));
        break;
    case Fault::FileInPlaceOfConfigRoot: {
        const QString root = m_store->configPath() + QStringLiteral("/config");
        QVERIFY(writeFile(root, "not a folder"));
        UserFolders::setConfigForTests(root);
        break;
    }
    case Fault::CorruptFile:
        // A readable entry for the key, then lines no INI reader accepts.
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(writeFile(file, soundFile + "no equals sign here\n[Broken\n"));
        break;
    case Fault::BinaryFile: {
        QVERIFY(QDir().mkpath(folder));
        QByteArray noise;
        for (int i = 0; i < 4096; ++i)
            noise.append(static_cast<char>((i * 7919 + 13) % 256));
        QVERIFY(writeFile(file, soundFile + noise));
        break;
    }
    case Fault::OversizeFile: {
        // A sound entry first, then 100 MB of nothing much (a sparse file).
        QVERIFY(soundStore());
        QFile big(file);
        QVERIFY(big.resize(100 * 1024 * 1024));
        break;
    }
    case Fault::UnreadableFile:
        QVERIFY(soundStore());
        QVERIFY(QFile::setPermissions(file, {}));
        if (QFile(file).open(QIODevice::ReadOnly))
            QSKIP("this user reads files whatever their permissions");
        break;
    case Fault::ReadOnlyFolder:
        QVERIFY(soundStore());
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        if (QFile(folder + QStringLiteral("/probe")).open(QIODevice::WriteOnly))
            QSKIP("this user writes files whatever their permissions");
        break;
    case Fault::FifoInPlaceOfFile:
        QVERIFY(QDir().mkpath(folder));
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        break;
    case Fault::LinkToFile:
        QVERIFY(writeFile(target, soundFile));
        QVERIFY(linkTo(target));
        break;
    case Fault::LinkToFifo:
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        QVERIFY(linkTo(target));
        break;
    case Fault::LinkToFolder:
        QVERIFY(QDir().mkpath(target));
        QVERIFY(linkTo(target));
        break;
    case Fault::DanglingLink:
        QVERIFY(linkTo(target));
        break;
    case Fault::EmptyLockLeftBehind:
        QVERIFY(soundStore());
        QVERIFY(writeFile(file + QStringLiteral(".lock"), {}));
        break;
    case Fault::LockOfEndedProcess:
        QVERIFY(soundStore());
        // No process ever has this number.
        QVERIFY(writeFile(file + QStringLiteral(".lock"),
                          "2147483647\n" + App.toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() + '\n'));
        break;
    case Fault::FolderInPlaceOfLock:
        QVERIFY(soundStore());
        QVERIFY(QDir().mkpath(file + QStringLiteral(".lock")));
        break;
    case Fault::LeftoversOfInterruptedWrite:
        QVERIFY(soundStore());
        // The store's own temporary names, of writers that are gone.
        QVERIFY(writeFile(folder + QStringLiteral("/.vxtessarion-store-2147483647-0123456789abcdef"), "[Settings]\n"));
        QVERIFY(writeFile(folder + QStringLiteral("/.vxtessarion-store-2147483646-fedcba9876543210"), {}));
        // Names the user gave, whatever they look like, are the user's.
        for (const char *suffix :
             {".backup", ".broken", ".Before", ".aBcxYz", ".QwErTy", ".bak", ".202612", ".lock.bak"})
            QVERIFY(writeFile(file + QLatin1String(suffix), "mine"));
        QVERIFY(writeFile(folder + QStringLiteral("/Other.conf.aBcxYz"), "mine"));
        // The temporary form, but a live writer's (process 1 always runs).
        QVERIFY(writeFile(folder + QStringLiteral("/.vxtessarion-store-1-0123456789abcdef"), "busy"));
        break;
    case Fault::LockOfAnotherHost:
        QVERIFY(soundStore());
        // No process ever has this number.
        QVERIFY(writeFile(file + QStringLiteral(".lock"), "2147483647\n" + App.toUtf8() + "\nsome-other-host\n"));
        break;
    case Fault::LockOfRenamedHost:
        QVERIFY(soundStore());
        if (QSysInfo::machineUniqueId().isEmpty())
            QSKIP("this machine has no machine id");
        QVERIFY(writeFile(file + QStringLiteral(".lock"),
                          "2147483647\n" + App.toUtf8() + "\nold-host-name\n" + QSysInfo::machineUniqueId() + '\n'));
        break;
    case Fault::LockOfLiveProcess:
        QVERIFY(soundStore());
        QVERIFY(writeFile(file + QStringLiteral(".lock"),
                          QByteArray("1") + "\n\n" + QSysInfo::machineHostName().toUtf8() + '\n'));
        break;
    case Fault::FolderWritableByOthers:
        QVERIFY(soundStore());
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
        break;
    case Fault::ConfigRootWritableByOthers:
        QVERIFY(soundStore());
        QCOMPARE(::chmod(QFile::encodeName(m_store->configPath()).constData(), 0777), 0);
        break;
    case Fault::LinkIntoFolderWritableByOthers:
        QVERIFY(writeFile(target, soundFile));
        QCOMPARE(::chmod(QFile::encodeName(elsewhere.path()).constData(), 0777), 0);
        QVERIFY(linkTo(target));
        break;
    case Fault::LinkOfAnotherUser:
    case Fault::FolderOfAnotherUser: {
        const struct passwd *nobody = ::getpwnam("nobody");
        if (::geteuid() != 0 || !nobody)
            QSKIP("giving a file to another user needs root and the user nobody");
        QVERIFY(writeFile(target, soundFile));
        QVERIFY(linkTo(target));
        const QByteArray which = QFile::encodeName(fault == Fault::LinkOfAnotherUser ? file : folder);
        QCOMPARE(::lchown(which.constData(), nobody->pw_uid, nobody->pw_gid), 0);
        break;
    }
    case Fault::UsersOwnFilesBesideLinkTarget:
        QVERIFY(writeFile(target, soundFile));
        QVERIFY(linkTo(target));
        for (const char *suffix : {".backup", ".merged", ".lock", ".aBcxYz"})
            QVERIFY(writeFile(target + QLatin1String(suffix), "mine"));
        break;
    }

    const auto filesBefore = filesBelow(m_store->configPath());
    const auto elsewhereBefore = filesBelow(elsewhere.path());
    const QFileInfo targetBefore(target);
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(ReadSetting(QStringLiteral("Duration")), readBefore);
    WriteSetting(QStringLiteral("Duration"), QStringLiteral("new"));
    QCOMPARE(ReadSetting(QStringLiteral("Duration")), readAfterWrite);
    QVERIFY2(timer.elapsed() < 1000, qPrintable(QStringLiteral("took %1 ms").arg(timer.elapsed())));

    // What stood in the way is still there, and nothing was put beside it.
    const auto filesAfter = filesBelow(m_store->configPath());
    if (readAfterWrite != QStringLiteral("new"))
        QCOMPARE(filesAfter, filesBefore);
    if (fault == Fault::FolderInPlaceOfFile)
        QVERIFY(QFileInfo(file).isDir());
    if (fault == Fault::FifoInPlaceOfFile)
        QVERIFY(QFileInfo(file).isFile() == false && QFileInfo::exists(file));

    // Outside the configuration folder only a link's regular target changes.
    if (fault == Fault::LinkToFile || fault == Fault::UsersOwnFilesBesideLinkTarget) {
        QVERIFY(QFileInfo(file).isSymLink());
        QCOMPARE(QFileInfo(file).symLinkTarget(), target);
        auto after = filesBelow(elsewhere.path());
        QVERIFY(after.value(target) != soundFile);
        after.remove(target);
        auto before = elsewhereBefore;
        before.remove(target);
        QCOMPARE(after, before);
    } else {
        QCOMPARE(filesBelow(elsewhere.path()), elsewhereBefore);
        QCOMPARE(QFileInfo::exists(target), targetBefore.exists());
        QCOMPARE(QFileInfo(target).isDir(), targetBefore.isDir());
    }
    if (readAfterWrite == QStringLiteral("new")) {
        // A sound file of ours, and nothing left beside it.
        QVERIFY(QFileInfo(file).size() < 1024);
        QStringList expected{App + QStringLiteral(".conf")};
        if (fault == Fault::LeftoversOfInterruptedWrite) {
            for (const char *suffix :
                 {".backup", ".broken", ".Before", ".aBcxYz", ".QwErTy", ".bak", ".202612", ".lock.bak"})
                expected << App + QStringLiteral(".conf") + QLatin1String(suffix);
            expected << QStringLiteral("Other.conf.aBcxYz") << QStringLiteral(".vxtessarion-store-1-0123456789abcdef");
        }
        if (fault == Fault::FolderInPlaceOfLock || fault == Fault::LockOfLiveProcess)
            expected << App + QStringLiteral(".conf.lock");
        expected.sort();
        QStringList present =
            QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        present.sort();
        QCOMPARE(present, expected);
    }
}

// A file an earlier version wrote (through QSettings) reads the same, and a
// write keeps every other entry in it as QSettings reads it.
void TestStore::readsWhatQSettingsWrote()
{
    const QString file = m_store->fileOf(App);
    QVERIFY(QDir().mkpath(m_store->folderOf(App)));
    {
        QSettings earlier(file, QSettings::IniFormat);
        earlier.setValue(QStringLiteral("Settings/") + modSettings::EncodeSetting(QStringLiteral("Duration")),
                         modSettings::EncodeSetting(QStringLiteral("8/28/26")));
        earlier.setValue(QStringLiteral("Loose key"), QStringLiteral(" spaced, \"quoted\"; =x "));
        earlier.setValue(QStringLiteral("Other/list"), QStringList{QStringLiteral("a"), QStringLiteral("b c")});
        earlier.setValue(QStringLiteral("Other/at"), QStringLiteral("@odd"));
        earlier.sync();
        QCOMPARE(earlier.status(), QSettings::NoError);
    }
    QCOMPARE(ReadSetting(QStringLiteral("Duration")), QStringLiteral("8/28/26"));
    QVERIFY(WriteSetting(QStringLiteral("Extra"), allCodesUpTo170()));
    QCOMPARE(ReadSetting(QStringLiteral("Duration")), QStringLiteral("8/28/26"));
    QCOMPARE(ReadSetting(QStringLiteral("Extra")), allCodesUpTo170());

    QSettings later(file, QSettings::IniFormat);
    QCOMPARE(later.status(), QSettings::NoError);
    QCOMPARE(later.value(QStringLiteral("Loose key")).toString(), QStringLiteral(" spaced, \"quoted\"; =x "));
    QCOMPARE(later.value(QStringLiteral("Other/list")).toStringList(),
             (QStringList{QStringLiteral("a"), QStringLiteral("b c")}));
    QCOMPARE(later.value(QStringLiteral("Other/at")).toString(), QStringLiteral("@odd"));
    QCOMPARE(later.value(QStringLiteral("Settings/") + modSettings::EncodeSetting(QStringLiteral("Extra"))).toString(),
             modSettings::EncodeSetting(allCodesUpTo170()));
}

void TestStore::writesWhatQSettingsReads_data()
{
    QTest::addColumn<QString>("value");
    QString controls;
    for (char16_t code = 0; code < 0x20; ++code)
        controls.append(QChar(code)).append(u'7');
    QTest::newRow("empty") << QString();
    QTest::newRow("controls, each before a digit") << controls;
    QTest::newRow("INI syntax") << QStringLiteral("[Settings]\r\n;a=b,\"c\"\\@Invalid()");
    QTest::newRow("at sign first") << QStringLiteral("@ByteArray(x)");
    QTest::newRow("NUL inside") << QStringLiteral("a") + QChar(0) + QStringLiteral("1b");
    QTest::newRow("spaces either side") << QStringLiteral("  x  ");
    QTest::newRow("tabs either side") << QStringLiteral("\tx\t");
    QTest::newRow("quotes and commas") << QStringLiteral("\"a\", b ,c");
    QTest::newRow("beyond Latin-1") << QStringLiteral(u"€ 日本 \U0001F600 \u00FF\u0100");
    QTest::newRow("hex digits after an escape") << QStringLiteral("\x01Fab\u007F9");
}

// The text written for a value reads back, through QSettings as an earlier
// version reads it, and through the store's own reader.
void TestStore::writesWhatQSettingsReads()
{
    QFETCH(QString, value);
    IniText::Document document;
    IniText::setValue(document, QStringLiteral("Settings"), QStringLiteral("Key ÄÖ/%x"), value);
    const QByteArray text = IniText::serialize(document);

    IniText::Document back;
    QVERIFY(IniText::parse(text, back));
    QCOMPARE(IniText::value(back, QStringLiteral("Settings"), QStringLiteral("Key ÄÖ/%x")), value);

    // A file name of its own for each row: QSettings keeps files it read.
    const QString file = m_store->configPath() + QStringLiteral("/row-")
                         + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_') + QStringLiteral(".ini");
    QVERIFY(writeFile(file, text));
    QSettings earlier(file, QSettings::IniFormat);
    QCOMPARE(earlier.value(QStringLiteral("Settings/Key ÄÖ/%x")).toString(), value);
    QCOMPARE(earlier.status(), QSettings::NoError);
}

void TestStore::readsAsQSettingsReads_data()
{
    QTest::addColumn<QByteArray>("text");
    // "Duration", as the store names it, and "old" and "new" as it keeps them.
    const QByteArray key = "%U2122%CA%C7%B6%C9%BE%C4%C3";
    const QByteArray old = QStringLiteral(u"ÄÁ¹").toUtf8();
    const QByteArray now = QStringLiteral(u"ÃºÌ").toUtf8();
    QTest::newRow("CR LF") << "[Settings]\r\n" + key + "=" + old + "\r\n";
    QTest::newRow("byte order mark") << "\xEF\xBB\xBF[Settings]\n" + key + "=" + old + "\n";
    QTest::newRow("comments") << "; mine\n[Settings] ; here\n" + key + "=" + old + " ; a note\n;" + key + "=x\n";
    QTest::newRow("spaces around") << "  [ Settings ]\n   " + key + "  =   " + old + "   \n";
    QTest::newRow("quoted") << "[Settings]\n" + key + "=\"" + old + ";=,\"\n";
    QTest::newRow("two sections, the later wins")
        << "[Settings]\n" + key + "=" + old + "\n[Other]\na=b\n[Settings]\n" + key + "=" + now + "\n";
    QTest::newRow("section in other case") << "[settings]\n" + key + "=" + old + "\n";
    QTest::newRow("key in other case") << "[Settings]\n" + key.toLower() + "=" + old + "\n";
    QTest::newRow("continued line") << "[Settings]\n" + key + "=" + old.left(2) + "\\\n" + old.mid(2) + "\n";
    QTest::newRow("escapes") << "[Settings]\n" + key + "=\\xc4\\301\\u" + old.mid(4) + "\n";
    QTest::newRow("a list") << "[Settings]\n" + key + "=" + old + ", " + now + "\n";
    QTest::newRow("a list of one") << "[Settings]\n" + key + "=" + old + ",\n";
    QTest::newRow("in [General], with its section") << "[General]\nSettings\\" + key + "=" + old + "\n";
    QTest::newRow("@ forms") << "[Settings]\n" + key + "=@String(" + old + ")\n";
    QTest::newRow("@@") << "[Settings]\n" + key + "=@@" + old + "\n";
    QTest::newRow("@Invalid()") << "[Settings]\n" + key + "=@Invalid()\n";
    QTest::newRow("empty value") << "[Settings]\n" + key + "=\n";
    QTest::newRow("no equals sign") << "[Settings]\n" + key + "=" + old + "\nbroken line\n";
    QTest::newRow("no closing bracket") << "[Settings\n" + key + "=" + old + "\n";
    QTest::newRow("quote left open") << "[Settings]\n" + key + "=\"" + old + "\n";
}

// Whatever the file holds, the store reads what QSettings (an earlier
// version of the program) reads; a file QSettings finds fault with reads as
// empty, as it always did.
void TestStore::readsAsQSettingsReads()
{
    QFETCH(QByteArray, text);
    QVERIFY(QDir().mkpath(m_store->folderOf(App)));
    // A file of its own for each row: QSettings keeps files it has read.
    const QString copy = m_store->configPath() + QStringLiteral("/copy-")
                         + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_') + QStringLiteral(".ini");
    QVERIFY(writeFile(copy, text));
    QVERIFY(writeFile(m_store->fileOf(App), text));
    QSettings earlier(copy, QSettings::IniFormat);
    const QVariant stored =
        earlier.value(QStringLiteral("Settings/") + modSettings::EncodeSetting(QStringLiteral("Duration")));
    const QString expected =
        earlier.status() == QSettings::NoError ? modSettings::DecodeSetting(stored.toString()) : QString();
    QCOMPARE(ReadSetting(QStringLiteral("Duration")), expected);
}

// HOME's bytes are used as they are, even when they are not UTF-8: the
// store goes below HOME, and nothing is made beside it under a look-alike
// name.
void TestStore::nonUtf8Home()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QByteArray rootPath = QFile::encodeName(root.path());
    const auto removeHome = qScopeGuard([&] { removeTree(rootPath + "/caf\xE9"); });
    const QByteArray home = rootPath + "/caf\xE9";
    QCOMPARE(::mkdir(home.constData(), 0700), 0);
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    const bool hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    qputenv("HOME", home);
    qunsetenv("XDG_CONFIG_HOME");
    UserFolders::setConfigForTests({});
    QStandardPaths::setTestModeEnabled(false);
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", oldHome);
        if (hadConfig)
            qputenv("XDG_CONFIG_HOME", oldConfig);
        QStandardPaths::setTestModeEnabled(true);
        UserFolders::setConfigForTests(m_store->configPath());
    });

    QVERIFY(WriteSetting(QStringLiteral("Duration"), QStringLiteral("new")));
    QCOMPARE(ReadSetting(QStringLiteral("Duration")), QStringLiteral("new"));
    struct stat st
    {
    };
    const QByteArray stored = home + "/.config/" + App.toUtf8() + '/' + App.toUtf8() + ".conf";
    QVERIFY2(::stat(stored.constData(), &st) == 0 && S_ISREG(st.st_mode), stored.constData());
    // Only HOME itself in its parent folder.
    QCOMPARE(namesIn(rootPath), QList<QByteArray>{"caf\xE9"});
}

#else
// HKEY_CURRENT_USER\Software\<name>\<name>, subkey Settings, one string value
// per encoded key: neither the key name nor the value in plain text.
void TestStore::storedInTheRegistryWithoutPlainText()
{
    WriteSetting(QStringLiteral("Duration"), QStringLiteral("28.08.2026"));

    QSettings store(m_store->registryOf(App), QSettings::NativeFormat);
    QCOMPARE(store.childGroups(), QStringList{QStringLiteral("Settings")});
    store.beginGroup(QStringLiteral("Settings"));
    QCOMPARE(store.childKeys(), QStringList{modSettings::EncodeSetting(QStringLiteral("Duration"))});
    const QVariant value = store.value(modSettings::EncodeSetting(QStringLiteral("Duration")));
    QCOMPARE(value.typeId(), QMetaType::QString);
    QCOMPARE(value.toString(), modSettings::EncodeSetting(QStringLiteral("28.08.2026")));
}
#endif

QTEST_GUILESS_MAIN(TestStore)
#include "tst_store.moc"
