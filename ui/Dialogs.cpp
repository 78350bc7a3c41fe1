// SPDX-License-Identifier: MIT
#include "ui/Dialogs.h"

#include "ui/Widgets.h"

#include <QApplication>

namespace Dialogs {
namespace {
Hook &hook()
{
    static Hook h;
    return h;
}
} // namespace

void setAnswerForTests(Hook h) { hook() = std::move(h); }

QMessageBox::StandardButton message(QWidget *parent, const MessageInfo &info)
{
    if (hook())
        return hook()(info);
    // A bare carriage return separates lines in the program's messages; the
    // toolkit breaks lines only at line feeds.
    QString shown = info.text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // A box belongs to the window it speaks for: the given one, or else the
    // program's active window, if one is open.
    if (!parent)
        parent = QApplication::activeWindow();
    QMessageBox box(info.icon, info.title, shown, info.buttons, parent);
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);
    if (info.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(info.defaultButton);
    const int answer = box.exec();
    return static_cast<QMessageBox::StandardButton>(answer);
}

void critical(QWidget *parent, const QString &text)
{
    message(parent, {text, Widgets::AppTitle, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok});
}

} // namespace Dialogs
