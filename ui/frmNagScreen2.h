// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class ClickLabel;
class QLabel;
class PromptField;
class QPushButton;

// The closing window: thanks the user, advertises the vendor's programs and
// carries the refer-a-friend form. Closing it ends the program.
class frmNagScreen2 : public QWidget
{
    Q_OBJECT
public:
    explicit frmNagScreen2(QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();

    void Check1_Click();
    void cmdClose_Click();
    void cmdSubmit_Click();
    void lblGoToHome_Click();

    void txtName_GotFocus();
    void txtName_LostFocus();
    void txtEmail_GotFocus();
    void txtEmail_LostFocus();
    void txtEmail_KeyPress(int &KeyAscii);
    void txtFriendName_GotFocus();
    void txtFriendName_LostFocus();
    void txtFriendEmail_GotFocus();
    void txtFriendEmail_LostFocus();
    void txtFriendEmail_KeyPress(int &KeyAscii);
    void txtMessage_GotFocus();
    void txtMessage_LostFocus();

    // The space rule of the two e-mail fields.
    void refuseSpace(PromptField *field, int &KeyAscii);

    QLabel *Picture1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *Check1 = nullptr;
    QPushButton *cmdClose = nullptr;
    PromptField *txtName = nullptr;
    PromptField *txtEmail = nullptr;
    PromptField *txtFriendName = nullptr;
    PromptField *txtFriendEmail = nullptr;
    QPushButton *cmdSubmit = nullptr;
    PromptField *txtMessage = nullptr;
    QLabel *Label3 = nullptr;
    ClickLabel *lblGoToHome = nullptr;
};
