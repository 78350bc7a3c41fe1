// SPDX-License-Identifier: MIT
#pragma once

#include "ui/Program.h"
#include "ui/VendorWindow.h"

class DominoPictures;
class QLabel;
class QPushButton;

// The reading window: the two domino halves, the pair and its meaning. A
// reading drawn in the main window is handed to it through Program; "Back"
// returns to the main window for another reading, "Exit" leads to the
// closing window.
class frmDisplay : public VendorWindow
{
    Q_OBJECT
public:
    explicit frmDisplay(QWidget *parent = nullptr);

    // Fills the window with a reading: the halves' pictures from
    // `pictures`, the pair and the meaning.
    void showReading(const Program::Reading &reading, const DominoPictures &pictures);

    // The reading as Ctrl+C copies it: the pair, a line break and the meaning
    // as stored.
    QString readingText() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cmdOK_Click();
    void mnuFileBack_Click();
    void cmdExit_Click();
    void copyReading();
    // Back's description for screen readers: the reading as the window
    // shows it.
    void updateReadingDescription();

    QLabel *picDominoOne = nullptr;
    QLabel *picDominoTwo = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *lblDominoNumber = nullptr;
    QLabel *lblDominoMassage = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdExit = nullptr;
};
