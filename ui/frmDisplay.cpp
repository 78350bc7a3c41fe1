#include "frmDisplay.h"

#include "Program.h"
#include "Widgets.h"

#include <QCloseEvent>

frmDisplay::frmDisplay(QWidget *parent) : QMainWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    Widgets::setUpWindow(this, 8640, 5655);
}

void frmDisplay::closeEvent(QCloseEvent *event)
{
    Program::closeHandling(this);
    event->accept();
}
