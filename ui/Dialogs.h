// SPDX-License-Identifier: MIT
#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

// Modal message boxes go through here, so that tests can read and answer
// them instead of a person.
namespace Dialogs {

struct MessageInfo
{
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// With a hook set, message() hands the box to it and returns its answer
// instead of showing anything. An empty function restores real boxes.
using Hook = std::function<QMessageBox::StandardButton(const MessageInfo &)>;
void setAnswerForTests(Hook hook);

// Shows the box modally (application-modal) and returns the button chosen.
QMessageBox::StandardButton message(QWidget *parent, const MessageInfo &info);

// A refusal: critical icon, one OK button, the application title.
void critical(QWidget *parent, const QString &text);

} // namespace Dialogs
