// SPDX-License-Identifier: MIT
#pragma once

// Reading back a refer-a-friend request address, for the tests of the
// request and of the form that sends it.

#include "web/modHelp.h"

#include <QStringList>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

// Checks an opened request address: base, path, the keys taf1 to taf6 in
// order, and values that decode back to `values` and the program's page.
inline void verifyRequest(const QString &address, const QStringList &values)
{
    QVERIFY(address.startsWith(modHelp::webBaseUrl() + QLatin1String("/vxzs-refer-a-friend.php?")));
    const QUrl url(address, QUrl::StrictMode);
    QVERIFY2(url.isValid(), qPrintable(url.errorString()));
    const auto items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    QStringList keys;
    QStringList decoded;
    for (const auto &item : items) {
        keys << item.first;
        decoded << item.second;
    }
    QCOMPARE(keys, (QStringList{"taf1", "taf2", "taf3", "taf4", "taf5", "taf6"}));
    QCOMPARE(decoded, values + QStringList{modHelp::programPageAddress()});
}
