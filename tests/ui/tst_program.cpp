// SPDX-License-Identifier: MIT
#include "settings/UpdateReminder.h"
#include "settings/modSettings.h"
#include "tests/ScopedVariable.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/InstanceLock.h"
#include "ui/frmMain.h"
#include "ui/frmNagScreen2.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef Q_OS_LINUX
#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#endif
#endif

// Start-up, the single-instance rule and shutdown, with the real windows.
// With BAD_STORE defined, the settings folder cannot be created at all.
class TestProgram : public QObject
{
    Q_OBJECT

private:
    UiSeams m_seams;
    QTemporaryDir m_home;

    // Where the settings store lives in test mode, under the temporary HOME.
    static QString configHome() { return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation); }

    QStringList filesUnderConfig() const
    {
        QStringList files;
        QDirIterator it(configHome(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        return files;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        m_seams.install();
#ifdef Q_OS_UNIX
        // The settings file lives under the test's own home. (On Windows the
        // store is a registry key of the test's own.)
        QVERIFY(configHome().startsWith(m_seams.home.path()));
#endif
        QDir().mkpath(QFileInfo(configHome()).path());
        QDir(configHome()).removeRecursively();
#ifdef BAD_STORE
        // A plain file where the configuration folder should be.
        QFile blocker(configHome());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.write("not a folder");
        blocker.close();
#else
        QVERIFY(QDir().mkpath(configHome()));
#endif
    }

    void cleanup() { m_seams.reset(); }
    void cleanupTestCase() { m_seams.uninstall(); }

#ifndef BAD_STORE
    void secondCopyIsRefusedAndTouchesNothing()
    {
        m_seams.anotherCopyRunning = true;
        Program::StartProgram();

        QCOMPARE(m_seams.messages.size(), size_t(1));
        const Dialogs::MessageInfo &box = m_seams.messages.front();
        QCOMPARE(box.text, QStringLiteral("Application is already running"));
        QCOMPARE(box.title, QStringLiteral("VX Tessarion"));
        QCOMPARE(box.icon, QMessageBox::Information);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(m_seams.exitStatuses, QList<int>{0});
        QVERIFY(!Program::loadedMain());
        QVERIFY(!Program::loadedNag());
        QVERIFY(QApplication::topLevelWidgets().isEmpty()
                || std::none_of(QApplication::topLevelWidgets().cbegin(), QApplication::topLevelWidgets().cend(),
                                [](QWidget *w) { return w->isVisible(); }));
        QCOMPARE(filesUnderConfig(), QStringList());
    }
#endif

    void startShowsMainWindowOnly()
    {
        Program::StartProgram();
        QVERIFY(Program::loadedMain());
        QVERIFY(Program::loadedMain()->isVisible());
        QVERIFY(!Program::loadedNag());
        QVERIFY(m_seams.exitStatuses.isEmpty());
        // First start: nothing to remind about, so no question.
        QCOMPARE(m_seams.messages.size(), size_t(0));
    }

#ifndef BAD_STORE
    void firstStartStoresItsDate()
    {
        Program::StartProgram();
        QCOMPARE(modSettings::ReadSetting(QStringLiteral("Duration")),
                 UpdateReminder::DateText(QDate::currentDate(), QLocale::system()));
#ifdef Q_OS_UNIX
        QCOMPARE(filesUnderConfig().size(), 1);
#endif
    }

    // The menu's update check opens the download page and leaves the
    // reminder's date alone.
    void updateMenuLeavesStoredDateAlone()
    {
        const QString tenDaysAgo = UpdateReminder::DateText(QDate::currentDate().addDays(-10), QLocale::system());
        modSettings::WriteSetting(QStringLiteral("Duration"), tenDaysAgo);
        Program::StartProgram();
        auto *update = Program::loadedMain()->findChild<QAction *>(QStringLiteral("mnuUpdate"));
        QVERIFY(update);
        update->trigger();
        QCOMPARE(m_seams.openedUrls, QStringList{modHelp::downloadPageAddress()});
        QCOMPARE(modSettings::ReadSetting(QStringLiteral("Duration")), tenDaysAgo);
        QCOMPARE(m_seams.messages.size(), size_t(0));
    }

    void closingMainWindowLeadsToClosingWindow()
    {
        Program::StartProgram();
        QPointer<frmMain> main = Program::loadedMain();
        QVERIFY(main->close());
        QVERIFY(!Program::loadedMain());
        QVERIFY(Program::loadedNag());
        QVERIFY(Program::loadedNag()->isVisible());
        QTRY_VERIFY(!main); // destroyed, not just hidden
        QVERIFY(m_seams.exitStatuses.isEmpty());
        // The next use builds a new main window.
        QVERIFY(Program::mainForm() != nullptr);
    }

    void closingTheClosingWindowEndsEverything()
    {
        Program::StartProgram();
        // A reading hides the main window and loads the closing window hidden.
        QPointer<frmMain> main = Program::loadedMain();
        main->hide();
        Program::nagForm()->show();
        QPointer<frmNagScreen2> nag = Program::loadedNag();

        QVERIFY(nag->close());

        QCOMPARE(m_seams.exitStatuses, QList<int>{0});
        QVERIFY(!Program::loadedMain());
        QVERIFY(!Program::loadedNag());
        QTRY_VERIFY(!main);
        QTRY_VERIFY(!nag);
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    }

    void endProgramFromAnyStateExitsOnce()
    {
        Program::StartProgram();
        Program::nagForm()->hide();
        Program::EndProgram();
        Program::EndProgram();
        QCOMPARE(m_seams.exitStatuses, QList<int>{0});
    }

#ifdef Q_OS_UNIX
    // A child process that takes the lock at `path` (through `take`) and
    // keeps it until killed; its process number, or -1 when it could not.
    static pid_t startHolder(const std::function<bool()> &take)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return -1;
        const pid_t child = ::fork();
        if (child < 0)
            return -1;
        if (child == 0) {
            ::close(ready[0]);
            const char ok = take() ? '1' : '0';
            (void)!::write(ready[1], &ok, 1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char gotIt = 0;
        const bool read = ::read(ready[0], &gotIt, 1) == 1;
        ::close(ready[0]);
        if (read && gotIt == '1')
            return child;
        stopHolder(child);
        return -1;
    }

    static void stopHolder(pid_t child)
    {
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
    }

    // A lock name of this test process's own: the lock's socket name is the
    // same for every process of this user's, and another test program may
    // run at the same time.
    QString lockPath(const QString &folder, const char *name) const
    {
        QDir().mkpath(m_home.filePath(folder));
        return m_home.filePath(folder) + QStringLiteral("/%1-%2.lock").arg(QLatin1String(name)).arg(::getpid());
    }

    // The real lock: held by a live process, refused to a second one, and
    // free again once the holder has been killed.
    void instanceLockSurvivesKill()
    {
        const QString path = lockPath(QStringLiteral("kill"), "instance");
        const pid_t child = startHolder([&] { return InstanceLock::tryAcquire(path); });
        QVERIFY(child > 0);
        const bool whileHeld = InstanceLock::tryAcquire(path);
        stopHolder(child);
        QVERIFY(!whileHeld);
        QVERIFY(InstanceLock::tryAcquire(path));
    }

    // Every copy finds the lock in the same place, whether XDG_RUNTIME_DIR
    // is set or not.
    void lockPlaceIgnoresRuntimeFolder()
    {
        const ScopedVariable cache("XDG_CACHE_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("cache"))));
        const QString runtime = m_home.filePath(QStringLiteral("run"));
        QVERIFY(QDir().mkpath(runtime));
        QVERIFY(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const ScopedVariable runtimeFolder("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        const QString withRuntime = InstanceLock::pathFor(QStringLiteral("LockPlaceTest"));
        qunsetenv("XDG_RUNTIME_DIR");
        const QString without = InstanceLock::pathFor(QStringLiteral("LockPlaceTest"));
        QVERIFY(!without.isEmpty());
        QCOMPARE(withRuntime, without);
    }

    // Without a cache folder of its own (HOME missing) a copy still keeps a
    // second one out.
    void lockWithoutAFolder()
    {
        const ScopedVariable home("HOME", QFile::encodeName(m_home.filePath(QStringLiteral("missing"))));
        const ScopedVariable cache("XDG_CACHE_HOME", QByteArray());
        const QString path = InstanceLock::pathFor(QStringLiteral("NoFolder%1").arg(::getpid()));
        QVERIFY(!QFileInfo::exists(m_home.filePath(QStringLiteral("missing"))));
        const pid_t child = startHolder([&] { return InstanceLock::tryAcquire(path); });
        QVERIFY(child > 0);
        const bool whileHeld = InstanceLock::tryAcquire(path);
        stopHolder(child);
        QVERIFY(!whileHeld);
    }

    // The lock file removed, or its folder renamed, while a copy runs: a
    // second copy is still refused.
    void lockHoldsWhenItsFileGoes_data()
    {
        QTest::addColumn<bool>("renameFolder");
        QTest::newRow("lock file removed") << false;
        QTest::newRow("folder renamed") << true;
    }

    void lockHoldsWhenItsFileGoes()
    {
        QFETCH(bool, renameFolder);
        const QString folder = renameFolder ? QStringLiteral("renamed") : QStringLiteral("removed");
        const QString path = lockPath(folder, renameFolder ? "renamed" : "removed");
        const pid_t child = startHolder([&] { return InstanceLock::tryAcquire(path); });
        QVERIFY(child > 0);
        if (renameFolder)
            QVERIFY(QDir().rename(m_home.filePath(folder), m_home.filePath(folder + QStringLiteral(".old"))));
        else
            QVERIFY(QFile::remove(path));
        QDir().mkpath(m_home.filePath(folder));
        const bool whileHeld = InstanceLock::tryAcquire(path);
        stopHolder(child);
        QVERIFY(!whileHeld);
    }

#ifdef Q_OS_LINUX
    // Another user who takes the lock's socket name first neither blocks the
    // start nor lets a second copy in.
    void socketNameTakenByAnotherUser()
    {
        const struct passwd *nobody = ::getpwnam("nobody");
        if (::geteuid() != 0 || !nobody)
            QSKIP("acting as another user needs root and the user nobody");
        const QString path = lockPath(QStringLiteral("squatted"), "squatted");
        const QByteArray name = QByteArray(1, '\0') + "vxtessarion/" + QFile::encodeName(QFileInfo(path).fileName())
                                + '/' + QByteArray::number(static_cast<qulonglong>(::geteuid()));
        const uid_t uid = nobody->pw_uid;
        const gid_t gid = nobody->pw_gid;
        const pid_t squatter = startHolder([&] {
            if (::setgid(gid) != 0 || ::setuid(uid) != 0)
                return false;
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
            const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size());
            return fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr *>(&address), length) == 0
                   && ::listen(fd, 4) == 0;
        });
        QVERIFY(squatter > 0);
        const auto stop = qScopeGuard([&] { stopHolder(squatter); });
        QVERIFY(InstanceLock::tryAcquire(path));
        const pid_t second = startHolder([&] { return InstanceLock::tryAcquire(path); });
        if (second > 0)
            stopHolder(second);
        QCOMPARE(second, pid_t(-1));
    }
#endif

    // Whatever stands under the lock's name that is no lock of ours (a hard
    // link to a file someone holds, or to one nobody can read) neither
    // keeps the program from starting nor lets a second copy in; the other
    // file is left as it was.
    void hardLinkInTheLocksPlace_data()
    {
        QTest::addColumn<bool>("held");
        QTest::newRow("to a file another process holds") << true;
        QTest::newRow("to an unreadable file") << false;
    }

    void hardLinkInTheLocksPlace()
    {
        QFETCH(bool, held);
        const QString path = lockPath(QStringLiteral("linked"), held ? "held" : "unreadable");
        const QString other = m_home.filePath(QStringLiteral("other-%1").arg(held ? "held" : "unreadable"));
        {
            QFile file(other);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("someone else's");
        }
        const QByteArray otherName = QFile::encodeName(other);
        if (::geteuid() == 0) {
            if (const struct passwd *nobody = ::getpwnam("nobody"))
                QCOMPARE(::chown(otherName.constData(), nobody->pw_uid, nobody->pw_gid), 0);
        }
        QCOMPARE(::chmod(otherName.constData(), held ? 0600 : 0), 0);
        QCOMPARE(::link(otherName.constData(), QFile::encodeName(path).constData()), 0);
        pid_t holder = -1;
        if (held) {
            holder = startHolder([&] {
                const int fd = ::open(otherName.constData(), O_RDWR);
                return fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
            });
            QVERIFY(holder > 0);
        }
        const auto stop = qScopeGuard([&] {
            if (holder > 0)
                stopHolder(holder);
        });

        QVERIFY(InstanceLock::tryAcquire(path));
        const pid_t second = startHolder([&] { return InstanceLock::tryAcquire(path); });
        if (second > 0)
            stopHolder(second);
        QCOMPARE(second, pid_t(-1));
        QFile file(other);
        QVERIFY(QFileInfo::exists(other));
        ::chmod(otherName.constData(), 0600);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("someone else's"));
    }
#endif // Q_OS_UNIX
#endif
};

QTEST_MAIN(TestProgram)
#include "tst_program.moc"
