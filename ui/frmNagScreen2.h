#pragma once

#include <QWidget>

// The closing window: thanks the user, advertises the vendor's programs and
// carries the refer-a-friend form. Closing it ends the program.
class frmNagScreen2 : public QWidget
{
    Q_OBJECT
public:
    explicit frmNagScreen2(QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
};
