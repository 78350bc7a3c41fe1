#pragma once

#include <QMainWindow>

class ClickLabel;
class QLabel;
class QPixmap;
class QPushButton;

// The reading window: the two domino halves, the pair and its meaning. A
// reading drawn in the main window is handed to it through Program; "Back"
// returns to the main window for another reading, "Exit" leads to the
// closing window.
class frmDisplay : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmDisplay(QWidget *parent = nullptr);

    void setDominoPictures(const QPixmap &first, const QPixmap &second);
    void setDominoNumber(const QString &pair);
    void setDominoMassage(const QString &meaning);

    // A half's name as a screen reader says it: "Blank", "One" to "Six", from
    // its text in the pair ("Blank", "1" to "6").
    static QString halfName(const QString &halfText);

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
    void mnuExit_Click();
    void Label61_Click();
    void lblCobrand_Click();
    void lblFullBrand_Click();
    void mkmoney_Click();
    void mnuOnline_Click();
    void mnuVisit_Click();
    void mnuUpdate_Click();
    void mnuDonate_Click();
    void mnuAbout_Click();
    void copyReading();
    // Back's description for screen readers: the reading as the window
    // shows it.
    void updateReadingDescription();

    ClickLabel *Label61 = nullptr;
    QLabel *picDominoOne = nullptr;
    QLabel *picDominoTwo = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *lblDominoNumber = nullptr;
    QLabel *lblDominoMassage = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdExit = nullptr;
    ClickLabel *lblFullBrand = nullptr;
    ClickLabel *lblCobrand = nullptr;
};
