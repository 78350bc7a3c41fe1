#pragma once

#include <QPointer>
#include <QWidget>

class ClickLabel;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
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
    bool eventFilter(QObject *watched, QEvent *event) override;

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

    // The named handlers of one input field; controls other than the five
    // fields have none.
    struct FieldHandlers
    {
        void (frmNagScreen2::*gotFocus)() = nullptr;
        void (frmNagScreen2::*lostFocus)() = nullptr;
        void (frmNagScreen2::*keyPress)(int &) = nullptr;
    };
    const FieldHandlers *handlersFor(const QObject *control) const;

    // The focus moving between the window's controls: runs the handlers of
    // the field entered or left.
    void focusArrived(QWidget *control);
    void focusLeft(QWidget *control);

    // The prompt rules for one field, and the space rule of the e-mail fields.
    void enterField(QWidget *field, const QString &prompt);
    void leaveField(QWidget *field, const QString &prompt);
    void refuseSpace(QLineEdit *field, int &KeyAscii);

    // A field's text as the program reads it (CR LF line breaks in the
    // message field), and setting it back.
    QString fieldText(const QWidget *field) const;
    void setFieldText(QWidget *field, const QString &text);

    QLabel *Picture1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *Check1 = nullptr;
    QPushButton *cmdClose = nullptr;
    QLineEdit *txtName = nullptr;
    QLineEdit *txtEmail = nullptr;
    QLineEdit *txtFriendName = nullptr;
    QLineEdit *txtFriendEmail = nullptr;
    QPushButton *cmdSubmit = nullptr;
    QPlainTextEdit *txtMessage = nullptr;
    QLabel *Label3 = nullptr;
    ClickLabel *lblGoToHome = nullptr;

    // The control that holds the focus within the window, also while another
    // window is active; null once the focus has left the window's controls.
    QPointer<QWidget> m_focusControl;
};
