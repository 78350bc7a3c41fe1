#include "settings/UpdateReminder.h"
#include "settings/modSettings.h"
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
#include <sys/wait.h>
#include <unistd.h>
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
        QVERIFY(configHome().startsWith(m_seams.home.path()));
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
        QCOMPARE(filesUnderConfig().size(), 1);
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
    // The real lock: held by a live process, refused to a second one, and
    // free again once the holder has been killed.
    void instanceLockSurvivesKill()
    {
        const QString path = m_home.filePath(QStringLiteral("instance.lock"));
        int ready[2];
        QCOMPARE(::pipe(ready), 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            ::close(ready[0]);
            const char ok = InstanceLock::tryAcquire(path) ? '1' : '0';
            (void)!::write(ready[1], &ok, 1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char childGotIt = 0;
        QCOMPARE(::read(ready[0], &childGotIt, 1), ssize_t(1));
        ::close(ready[0]);
        QCOMPARE(childGotIt, '1');

        const bool whileHeld = InstanceLock::tryAcquire(path);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        QVERIFY(!whileHeld);
        QVERIFY(InstanceLock::tryAcquire(path));
    }
#endif // Q_OS_UNIX
#endif
};

QTEST_MAIN(TestProgram)
#include "tst_program.moc"
