#pragma once

#include "engine/modTessarion.h"
#include "ui/DominoPictures.h"

#include <QMainWindow>

#include <functional>

class ClickLabel;
class QLabel;
class QWidget;

// The main window: the prompt to calm down, the picture to click for a
// reading, the vendor links and the menus.
class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);

    // Which of the two overlapping offer links a random value brings to the
    // front.
    enum class OfferInFront { CoBrand, FullBrand, Unchanged };
    // The number drawn for the offer links: r * 6 + 1 in single precision,
    // rounded half to even, so 1 to 7.
    static int coBrandNumber(float r);
    static OfferInFront offerFor(int number);

    // Brings one of the two overlapping offer links to the front at random.
    void CoBrand_Randomize();

    // Waits `seconds` while window events go on being handled. Ends early
    // when this window is closed or the program ends.
    void Pause(qint16 seconds);

    // How a half shows in the reading: its number of pips, or "Blank" and
    // the blank picture for 0.
    static QString halfText(modTessarion::Half half);
    static int pictureNumber(modTessarion::Half half);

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
    void Label61_Click();
    void lblCobrand_Click();
    void lblFullBrand_Click();
    void mnuExit_Click();
    void mnuOnline_Click();
    void mnuVisit_Click();
    void mnuUpdate_Click();
    void mnuAbout_Click();
    void mnuDonate_Click();
    void mkmoney_Click();

    bool m_closed = false;
    bool m_pausing = false;

    ClickLabel *Label61 = nullptr;
    ClickLabel *picProceed = nullptr;
    QWidget *picMessage = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *lblClickMessage = nullptr;
    ClickLabel *lblCobrand = nullptr;
    ClickLabel *lblFullBrand = nullptr;
};
