#pragma once

#include <QMainWindow>

// The reading window: the two domino halves, the pair and its meaning.
class frmDisplay : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmDisplay(QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
};
