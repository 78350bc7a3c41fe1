// SPDX-License-Identifier: MIT
#include "ui/frmDisplay.h"

#include "engine/Presentation.h"
#include "ui/DominoPictures.h"
#include "ui/Palette.h"
#include "ui/Twips.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>

frmDisplay::frmDisplay(QWidget *parent) : VendorWindow(8640, 5655, parent)
{
    QFrame *top = Widgets::strip(client(), twipsRect(0, 0, 8655, 615), Palette::Black);
    addBanner(top, twipsRect(120, 120, 8400, 585));

    // Until a reading fills it in, the window holds these: the pictures the
    // main window's list shares, decoded once for the whole run.
    const DominoPictures pictures;
    QFrame *centre = Widgets::strip(client(), twipsRect(0, 600, 8655, 4095), Palette::Black);
    picDominoOne = Widgets::picture(centre, QStringLiteral("picDominoOne"), twipsRect(3120, 840, 1200, 870),
                                    pictures.picture(5), QString::fromStdString(Presentation::halfName(5)));
    picDominoTwo = Widgets::picture(centre, QStringLiteral("picDominoTwo"), twipsRect(4440, 840, 1200, 870),
                                    pictures.picture(6), QString::fromStdString(Presentation::halfName(6)));
    // Each half on the window colour.
    for (QLabel *half : {picDominoOne, picDominoTwo})
        Widgets::setBackground(half, QApplication::palette().color(QPalette::Base));
    Label2 = Widgets::label(centre, QStringLiteral("Label2"), QStringLiteral("Your Domino For Today "),
                            twipsRect(3120, 1920, 2595, 240), Palette::Red, Widgets::font(9.75, true, true));
    Widgets::fitWidth(Label2);
    lblDominoNumber = Widgets::label(centre, QStringLiteral("lblDominoNumber"), QStringLiteral("lblDominoNumber"),
                                     twipsRect(3240, 2280, 2190, 270), Palette::Magenta, Widgets::font(11.25, true),
                                     Widgets::TextFlow::WrapCentred);
    lblDominoMassage = Widgets::label(centre, QStringLiteral("lblDominoMassage"), QStringLiteral("Result"),
                                      twipsRect(240, 2640, 8175, 1335), Palette::LightGreen, Widgets::font(9.75, true),
                                      Widgets::TextFlow::WrapCentred);
    // The reading can be selected with the mouse and copied from the
    // labels' context menu; Ctrl+C copies the whole of it. A click selects
    // but leaves the focus on the buttons (Back, as the window opens).
    for (QLabel *text : {lblDominoNumber, lblDominoMassage}) {
        Widgets::makeSelectable(text);
        text->installEventFilter(this);
    }
    auto *copy = new QAction(this);
    copy->setObjectName(QStringLiteral("copyReading"));
    copy->setShortcut(QKeySequence::Copy);
    addAction(copy);
    connect(copy, &QAction::triggered, this, &frmDisplay::copyReading);

    QFrame *bottom = Widgets::strip(client(), twipsRect(0, 4680, 8655, 975), Palette::Black);
    cmdOK = Widgets::button(bottom, QStringLiteral("cmdOK"), QStringLiteral("&Back"), twipsRect(6240, 280, 1140, 465),
                            Widgets::font(8.25, true), Palette::Black, Palette::Silver);
    cmdExit =
        Widgets::button(bottom, QStringLiteral("cmdExit"), QStringLiteral("&Exit"), twipsRect(7440, 280, 1140, 465),
                        Widgets::font(8.25, true), Palette::Black, Palette::Silver);
    // Enter presses the button that has the focus; elsewhere it presses Exit,
    // the default button (keyPressEvent).
    cmdExit->setDefault(true);
    // Here the co-brand offer stays in front.
    addOffers(bottom, twipsRect(120, 240, 5865, 615), Widgets::TextFlow::WrapLeft, Offer::CoBrand);

    QMenu *mnuFile = addFileMenu();
    Widgets::entry(mnuFile, QStringLiteral("mnuFileBack"), QStringLiteral("&Back"), this,
                   &frmDisplay::mnuFileBack_Click);
    addExit(mnuFile);
    addHelpMenus({.updateCaption = QStringLiteral("&Check for Software Update"),
                  .firstSeparator = QStringLiteral("mnuFileSep1"),
                  .secondSeparator = QStringLiteral("mnuFileSep2")});

    connect(cmdOK, &QPushButton::clicked, this, &frmDisplay::cmdOK_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmDisplay::cmdExit_Click);

    // The reading is heard as the window opens: a screen reader speaks the
    // focused button with its description, and Back has the focus.
    centre->setAccessibleName(Label2->text().trimmed());
    updateReadingDescription();

    cmdOK->setFocus();
}

void frmDisplay::updateReadingDescription()
{
    cmdOK->setAccessibleDescription(Label2->text().trimmed() + QStringLiteral(": ") + lblDominoNumber->text()
                                    + QStringLiteral(". ") + lblDominoMassage->text());
}

bool frmDisplay::eventFilter(QObject *watched, QEvent *event)
{
    // A new selection with the mouse in one part of the reading clears the
    // other's, so that Ctrl+C knows which part was selected last.
    if (event->type() == QEvent::MouseButtonPress) {
        for (QLabel *text : {lblDominoNumber, lblDominoMassage}) {
            if (text != watched && text->hasSelectedText())
                text->setSelection(0, 0);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmDisplay::showReading(const Program::Reading &reading, const DominoPictures &pictures)
{
    using namespace Presentation;
    picDominoOne->setPixmap(pictures.picture(pictureNumber(reading.first)));
    picDominoTwo->setPixmap(pictures.picture(pictureNumber(reading.second)));
    lblDominoMassage->setText(reading.meaning);
    lblDominoNumber->setText(QString::fromStdString(pairText(reading.first, reading.second)));
    // Each picture is named by its half, for screen readers.
    picDominoOne->setAccessibleName(QString::fromStdString(halfName(reading.first)));
    picDominoTwo->setAccessibleName(QString::fromStdString(halfName(reading.second)));
    updateReadingDescription();
}

QString frmDisplay::readingText() const
{
    return lblDominoNumber->text() + QLatin1Char('\n') + lblDominoMassage->text();
}

void frmDisplay::copyReading()
{
    // A part selected with the mouse is copied as it is; otherwise the whole
    // reading.
    for (QLabel *text : {lblDominoNumber, lblDominoMassage}) {
        if (text->hasSelectedText()) {
            QGuiApplication::clipboard()->setText(text->selectedText());
            return;
        }
    }
    QGuiApplication::clipboard()->setText(readingText());
}

void frmDisplay::cmdOK_Click() { Program::backToMain(this); }

void frmDisplay::mnuFileBack_Click() { cmdOK_Click(); }
void frmDisplay::cmdExit_Click() { close(); }

void frmDisplay::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    cmdOK->setFocus(); // so Enter right away goes Back
}

void frmDisplay::keyPressEvent(QKeyEvent *event)
{
    // Keys that no button took: Escape is the cancel button's, Enter the
    // default button's, and both are Exit here.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            cmdExit->click();
            return;
        }
        break;
    default:
        break;
    }
    QMainWindow::keyPressEvent(event);
}

void frmDisplay::closeEvent(QCloseEvent *event)
{
    Program::closeHandling(this);
    event->accept();
}
