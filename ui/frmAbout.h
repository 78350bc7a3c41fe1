#pragma once

#include <QDialog>

// The About box: what the program is, the home page and the branding offer.
class frmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);
};
