#include "frmNagScreen2.h"

#include "Program.h"
#include "Random.h"
#include "Widgets.h"

#include <QCloseEvent>

frmNagScreen2::frmNagScreen2(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    Widgets::setUpWindow(this, 11115, 4725);
    Random::seedFromClock();
}

void frmNagScreen2::closeEvent(QCloseEvent *event)
{
    event->accept();
    Program::EndProgram();
}
