// SPDX-License-Identifier: MIT
#pragma once

#include "ui/DominoPictures.h"
#include "ui/VendorWindow.h"

#include <functional>

class ClickLabel;
class QLabel;
class QWidget;

// The main window: the prompt to calm down, the picture to click for a
// reading, the vendor links and the menus.
class frmMain : public VendorWindow
{
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);

    // Brings one of the two overlapping offer links to the front at random.
    void CoBrand_Randomize();

    // Waits `seconds` while window events go on being handled. Ends early
    // when this window is closed or the program ends.
    void Pause(qint16 seconds);

    // The Ready look: the picture and its prompt shown, "Please Wait" hidden.
    void setReadyLook();

    // The domino pictures, numbered 1 to 7.
    const DominoPictures IMGDomino;

    // Tests: replaces the real wait of Pause (it receives the seconds). An
    // empty function restores the real wait.
    static void setPauseForTests(std::function<void(int seconds)> hook);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void picProceed_Click();

    bool m_closed = false;
    bool m_pausing = false;

    ClickLabel *picProceed = nullptr;
    QWidget *picMessage = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *lblClickMessage = nullptr;
};
