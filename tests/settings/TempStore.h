// SPDX-License-Identifier: MIT
#pragma once

// Points the per-user settings store at a fresh temporary folder, so no test
// reads or writes the real user's settings.

#include <QCoreApplication>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include "settings/UserFolders.h"
#include "tests/settings/TestRegistry.h"

#include <memory>

class TempStore
{
public:
    explicit TempStore(const QString &appName)
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationName(appName);
        m_dir = std::make_unique<QTemporaryDir>();
        UserFolders::setConfigForTests(m_dir->path());
    }
    ~TempStore() { UserFolders::setConfigForTests({}); }

    // The configuration folder the store lives in.
    QString configPath() const { return m_dir->path(); }

    // Where the store keeps the settings of `appName` on this platform.
    QString folderOf(const QString &appName) const { return configPath() + u'/' + appName; }
    QString fileOf(const QString &appName) const
    {
        return folderOf(appName) + u'/' + appName + QStringLiteral(".conf");
    }

#ifdef Q_OS_WIN
    // The registry key that holds the settings of `appName` in the test.
    QString registryOf(const QString &appName) const { return m_registry.root() + u'\\' + appName + u'\\' + appName; }
#endif

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    TestRegistry m_registry; // the store on Windows
};
