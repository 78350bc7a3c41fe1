// SPDX-License-Identifier: MIT
#include "settings/UserFolders.h"

#include <QtTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The user's home folder as the password database has it.
QString passwdHome()
{
    // getpwuid gives null when the user has no entry, and an empty text is returned then.
    const struct passwd *entry = ::getpwuid(::geteuid());
    return entry ? QFile::decodeName(entry->pw_dir) : QString();
}

// Gives the permission bits, including setuid, setgid and sticky, or -1 when stat fails. stat
// follows links, so a link reports its target's mode.
int modeOf(const QString &path)
{
    struct stat st
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

} // namespace

// Where the program keeps its files: the XDG base-directory rules, and a
// run-time folder that no other user can write.
class TestFolders : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void configFolder_data();
    void configFolder();
    void pathsKeepTheirBytes();
    void privateCache_data();
    void privateCache();

private:
    // One temporary folder serves all rows, and privateCache makes a subfolder in it for each row.
    QTemporaryDir m_root;
};

// QtTest runs this before every row, so each row starts with none of the four variables set and
// sets only those it needs.
void TestFolders::init()
{
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        qunsetenv(name);
}

void TestFolders::configFolder_data()
{
    QTest::addColumn<QString>("home");       // "-": unset
    QTest::addColumn<QString>("configHome"); // "-": unset
    QTest::addColumn<QString>("expected");   // "@": the password database's home + /.config

    QTest::newRow("XDG_CONFIG_HOME") << "/home/ann"
                                     << "/srv/conf"
                                     << "/srv/conf";
    QTest::newRow("unset: under HOME") << "/home/ann"
                                       << "-"
                                       << "/home/ann/.config";
    QTest::newRow("empty: under HOME") << "/home/ann"
                                       << ""
                                       << "/home/ann/.config";
    // A relative XDG_CONFIG_HOME is treated as if unset, falling back to HOME plus "/.config".
    QTest::newRow("relative: ignored") << "/home/ann"
                                       << "conf"
                                       << "/home/ann/.config";
    QTest::newRow("relative with dots: ignored") << "/home/ann"
                                                 << "../../x"
                                                 << "/home/ann/.config";
    // With no usable HOME, the home folder comes from the password database.
    QTest::newRow("HOME unset") << "-"
                                << "-"
                                << "@";
    QTest::newRow("HOME relative") << "ann"
                                   << "-"
                                   << "@";
}

void TestFolders::configFolder()
{
    QFETCH(QString, home);
    QFETCH(QString, configHome);
    QFETCH(QString, expected);
    // Only the exact one-character marker "-" leaves the variable unset, so the "empty" row does
    // set XDG_CONFIG_HOME, to an empty value.
    if (home != u'-')
        qputenv("HOME", home.toUtf8());
    if (configHome != u'-')
        qputenv("XDG_CONFIG_HOME", configHome.toUtf8());
    // The password database's home differs from machine to machine, so "@" is resolved here. The
    // row fails if the account has no entry.
    if (expected == u'@') {
        QVERIFY(!passwdHome().isEmpty());
        expected = passwdHome() + QStringLiteral("/.config");
    }
    QCOMPARE(UserFolders::config(), expected);
}

// HOME and the XDG variables are taken as the bytes they are.
void TestFolders::pathsKeepTheirBytes()
{
    // 0xE9 alone is no valid UTF-8, so only a path kept as bytes can come back unchanged.
    qputenv("HOME", "/home/caf\xE9");
    QCOMPARE(UserFolders::homeBytes(), QByteArray("/home/caf\xE9"));
    QCOMPARE(UserFolders::configBytes(), QByteArray("/home/caf\xE9/.config"));
    QCOMPARE(UserFolders::cacheBytes(), QByteArray("/home/caf\xE9/.cache"));
    // A trailing slash is removed from the result.
    qputenv("XDG_CONFIG_HOME", "/srv/\xFF\xFE/conf/");
    // The path is reduced lexically, since "x" need not exist: "//" collapses, "." goes, and
    // "x/.." cancels, giving "/srv/cache/y".
    qputenv("XDG_CACHE_HOME", "/srv//cache/./x/../y");
    QCOMPARE(UserFolders::configBytes(), QByteArray("/srv/\xFF\xFE/conf"));
    QCOMPARE(UserFolders::cacheBytes(), QByteArray("/srv/cache/y"));
}

// The layout of HOME/.cache that each privateCache row prepares before the call.
enum class Cache { Missing, Link, LinkThroughOpenFolder, OpenToAll, NoHome };
Q_DECLARE_METATYPE(Cache)

void TestFolders::privateCache_data()
{
    QTest::addColumn<Cache>("cache");
    QTest::addColumn<bool>("usable");
    QTest::newRow("missing: made") << Cache::Missing << true;
    QTest::newRow("a link of the user's") << Cache::Link << true;
    QTest::newRow("a link into a folder open to all") << Cache::LinkThroughOpenFolder << false;
    QTest::newRow("open to all") << Cache::OpenToAll << false;
    QTest::newRow("no home folder") << Cache::NoHome << false;
}

// The program's folder in the user's cache: reached only through what is the
// user's alone, and nothing made but the cache folder and that folder.
void TestFolders::privateCache()
{
    QFETCH(Cache, cache);
    QFETCH(bool, usable);
    QVERIFY(m_root.isValid());
    // The folder is named from the row's tag, with spaces made underscores and colons removed, so
    // "missing: made" gives "missing_made".
    const QString root = m_root.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_').remove(u':'));
    QVERIFY(QDir().mkpath(root));
    const QString home = root + QStringLiteral("/home");
    const QString elsewhere = root + QStringLiteral("/elsewhere");
    // For NoHome the home folder is never made, yet HOME still points at it.
    if (cache != Cache::NoHome)
        QVERIFY(QDir().mkpath(home));
    qputenv("HOME", QFile::encodeName(home));
    switch (cache) {
    case Cache::Missing:
    case Cache::NoHome:
        break;
    case Cache::Link:
    case Cache::LinkThroughOpenFolder:
        QVERIFY(QDir().mkpath(elsewhere + QStringLiteral("/cache")));
        // HOME/.cache becomes a symbolic link to elsewhere/cache. For LinkThroughOpenFolder, the
        // folder holding the link's target is then opened to all users.
        QVERIFY(QFile::link(elsewhere + QStringLiteral("/cache"), home + QStringLiteral("/.cache")));
        if (cache == Cache::LinkThroughOpenFolder)
            QCOMPARE(::chmod(QFile::encodeName(elsewhere).constData(), 0777), 0);
        break;
    case Cache::OpenToAll:
        QVERIFY(QDir().mkpath(home + QStringLiteral("/.cache")));
        // Here HOME/.cache itself is writable by every user.
        QCOMPARE(::chmod(QFile::encodeName(home + QStringLiteral("/.cache")).constData(), 0777), 0);
        break;
    }
    const QByteArray chosen = UserFolders::privateCacheBytes(QStringLiteral("FolderTest"));
    // A refused cache gives an empty byte array. With no home, the home folder must not have been
    // made either.
    if (!usable) {
        QCOMPARE(chosen, QByteArray());
        if (cache == Cache::NoHome)
            QVERIFY(!QFileInfo::exists(home));
        return;
    }
    // The path keeps the link's spelling under HOME, not the target's, and the program folder ends
    // with mode 0700.
    QCOMPARE(chosen, QFile::encodeName(home + QStringLiteral("/.cache/FolderTest")));
    QCOMPARE(modeOf(QFile::decodeName(chosen)), 0700);
}

QTEST_GUILESS_MAIN(TestFolders)
#include "tst_folders.moc"
