#include "frmMain.h"

#include "Program.h"
#include "Widgets.h"

#include <QCloseEvent>

frmMain::frmMain(QWidget *parent) : QMainWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    Widgets::setUpWindow(this, 6570, 4740);
    Program::CheckUpdateReminder();
}

void frmMain::CoBrand_Randomize() {}

void frmMain::closeEvent(QCloseEvent *event)
{
    Program::closeHandling(this);
    event->accept();
}
