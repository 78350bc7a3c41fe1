// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

class ClickLabel;
class QPushButton;

// The About box: what the program is, the home page and the branding offer.
// Shown modally; the window that opened it deletes it once it is closed.
class frmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void cmdOK_Click();
    void lblHomePage_Click();
    void lblCoBrand_Click();

    QPushButton *cmdOK = nullptr;
    ClickLabel *lblCoBrand = nullptr;
    ClickLabel *lblHomePage = nullptr;
};
