#include "frmAbout.h"

#include "Widgets.h"

frmAbout::frmAbout(QWidget *parent) : QDialog(parent)
{
    Widgets::setUpWindow(this, 6015, 4095);
    setModal(true);
}
