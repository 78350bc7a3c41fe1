// SPDX-License-Identifier: MIT
#pragma once

// On Windows the settings store is the current user's registry. A test puts
// it under a key of its own, HKEY_CURRENT_USER\Software\VXTessarionTests\<id>,
// which is removed again when the test is done, so no test reads or leaves
// anything in the real user's settings. Elsewhere this does nothing.

#include <QtGlobal>

#ifdef Q_OS_WIN
#include "settings/modSettings.h"

#include <QSettings>
#include <QString>
#include <QUuid>

class TestRegistry
{
public:
    TestRegistry() : m_id(QUuid::createUuid().toString(QUuid::Id128))
    {
        modSettings::setRegistryRootForTests(Parent + u'\\' + m_id);
    }
    ~TestRegistry()
    {
        modSettings::setRegistryRootForTests({});
        QSettings parent(Parent, QSettings::NativeFormat);
        parent.remove(m_id);
        parent.sync();
        if (parent.allKeys().isEmpty() && parent.childGroups().isEmpty())
            QSettings(QStringLiteral("HKEY_CURRENT_USER\\Software"), QSettings::NativeFormat)
                .remove(QStringLiteral("VXTessarionTests"));
    }
    TestRegistry(const TestRegistry &) = delete;
    TestRegistry &operator=(const TestRegistry &) = delete;

    // The key that stands for HKEY_CURRENT_USER\Software.
    QString root() const { return Parent + u'\\' + m_id; }

private:
    static inline const QString Parent = QStringLiteral("HKEY_CURRENT_USER\\Software\\VXTessarionTests");
    QString m_id;
};
#else
class TestRegistry
{
};
#endif
