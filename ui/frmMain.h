#pragma once

#include <QMainWindow>

// The main window: the prompt to calm down, the picture to click for a
// reading, the vendor links and the menus.
class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);

    // Brings one of the two overlapping offer links to the front at random.
    void CoBrand_Randomize();

protected:
    void closeEvent(QCloseEvent *event) override;
};
