#include "ui/frmDisplay.h"

#include "ui/DominoPictures.h"
#include "ui/Palette.h"
#include "ui/Program.h"
#include "ui/Twips.h"
#include "ui/Widgets.h"
#include "web/modHelp.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

frmDisplay::frmDisplay(QWidget *parent) : QMainWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    QWidget *client = Widgets::setUpWindow(this, 8640, 5655);

    QFrame *top = Widgets::strip(client, twipsRect(0, 0, 8655, 615), Palette::Black);
    Label61 = Widgets::bannerLink(top, twipsRect(120, 120, 8400, 585));

    // Until a reading fills it in, the window holds these: the pictures the
    // main window's list shares, decoded once for the whole run.
    const DominoPictures pictures;
    QFrame *centre = Widgets::strip(client, twipsRect(0, 600, 8655, 4095), Palette::Black);
    picDominoOne = Widgets::picture(centre, QStringLiteral("picDominoOne"), twipsRect(3120, 840, 1200, 870),
                                    pictures.picture(5), halfName(QStringLiteral("5")));
    picDominoTwo = Widgets::picture(centre, QStringLiteral("picDominoTwo"), twipsRect(4440, 840, 1200, 870),
                                    pictures.picture(6), halfName(QStringLiteral("6")));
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
    // labels' context menu; Ctrl+C copies the whole of it.
    // A click selects but never takes the keyboard focus from the buttons,
    // so that Enter goes on pressing the one that has it (Back, as the
    // window opens).
    for (QLabel *text : {lblDominoNumber, lblDominoMassage}) {
        Widgets::makeSelectable(text);
        text->setFocusPolicy(Qt::NoFocus);
        text->installEventFilter(this);
    }
    auto *copy = new QAction(this);
    copy->setObjectName(QStringLiteral("copyReading"));
    copy->setShortcut(QKeySequence::Copy);
    addAction(copy);
    connect(copy, &QAction::triggered, this, &frmDisplay::copyReading);

    QFrame *bottom = Widgets::strip(client, twipsRect(0, 4680, 8655, 975), Palette::Black);
    cmdOK = Widgets::button(bottom, QStringLiteral("cmdOK"), QStringLiteral("&Back"), twipsRect(6240, 280, 1140, 465),
                            Widgets::font(8.25, true), Palette::Black, Palette::Silver);
    cmdExit =
        Widgets::button(bottom, QStringLiteral("cmdExit"), QStringLiteral("&Exit"), twipsRect(7440, 280, 1140, 465),
                        Widgets::font(8.25, true), Palette::Black, Palette::Silver);
    // Enter presses the button that has the focus; elsewhere it presses Exit,
    // the default button (keyPressEvent).
    cmdExit->setDefault(true);
    // Here the co-brand offer comes later and stays in front.
    lblFullBrand = Widgets::offerLink(bottom, QStringLiteral("lblFullBrand"), Widgets::FullBrandCaption,
                                      twipsRect(120, 240, 5865, 615), Widgets::TextFlow::WrapLeft);
    lblCobrand = Widgets::offerLink(bottom, QStringLiteral("lblCobrand"), Widgets::CoBrandCaption,
                                    twipsRect(120, 240, 5865, 615), Widgets::TextFlow::WrapLeft);
    Widgets::offerInFront(lblCobrand, lblFullBrand);

    QMenuBar *bar = menuBar();
    QMenu *mnuFile = Widgets::menu(bar, QStringLiteral("mnuFile"), QStringLiteral("&File"));
    Widgets::entry(mnuFile, QStringLiteral("mnuFileBack"), QStringLiteral("&Back"), this,
                   &frmDisplay::mnuFileBack_Click);
    Widgets::entry(mnuFile, QStringLiteral("mnuExit"), QStringLiteral("E&xit"), this, &frmDisplay::mnuExit_Click);
    Widgets::addHelpMenus<frmDisplay>(bar, this,
                                      {.updateCaption = QStringLiteral("&Check for Software Update"),
                                       .firstSeparator = QStringLiteral("mnuFileSep1"),
                                       .secondSeparator = QStringLiteral("mnuFileSep2"),
                                       .online = &frmDisplay::mnuOnline_Click,
                                       .visit = &frmDisplay::mnuVisit_Click,
                                       .update = &frmDisplay::mnuUpdate_Click,
                                       .about = &frmDisplay::mnuAbout_Click,
                                       .donate = &frmDisplay::mnuDonate_Click,
                                       .makeMoney = &frmDisplay::mkmoney_Click});

    connect(cmdOK, &QPushButton::clicked, this, &frmDisplay::cmdOK_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmDisplay::cmdExit_Click);
    connect(Label61, &ClickLabel::clicked, this, &frmDisplay::Label61_Click);
    connect(lblCobrand, &ClickLabel::clicked, this, &frmDisplay::lblCobrand_Click);
    connect(lblFullBrand, &ClickLabel::clicked, this, &frmDisplay::lblFullBrand_Click);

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

void frmDisplay::setDominoPictures(const QPixmap &first, const QPixmap &second)
{
    picDominoOne->setPixmap(first);
    picDominoTwo->setPixmap(second);
}

void frmDisplay::setDominoNumber(const QString &pair)
{
    lblDominoNumber->setText(pair);
    // The pair names both halves, for screen readers.
    const QStringList halves = pair.split(QLatin1Char('-'));
    if (halves.size() == 2) {
        picDominoOne->setAccessibleName(halfName(halves[0]));
        picDominoTwo->setAccessibleName(halfName(halves[1]));
    }
    updateReadingDescription();
}

QString frmDisplay::halfName(const QString &halfText)
{
    static const QStringList names = {QStringLiteral("Blank"), QStringLiteral("One"),  QStringLiteral("Two"),
                                      QStringLiteral("Three"), QStringLiteral("Four"), QStringLiteral("Five"),
                                      QStringLiteral("Six")};
    bool isNumber = false;
    const int pips = halfText.toInt(&isNumber);
    return isNumber && pips >= 0 && pips < names.size() ? names[pips] : halfText;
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

void frmDisplay::setDominoMassage(const QString &meaning)
{
    lblDominoMassage->setText(meaning);
    updateReadingDescription();
}

void frmDisplay::cmdOK_Click() { Program::backToMain(this); }

void frmDisplay::mnuFileBack_Click() { cmdOK_Click(); }
void frmDisplay::cmdExit_Click() { close(); }
void frmDisplay::mnuExit_Click() { close(); }
void frmDisplay::Label61_Click() { modHelp::OpenHomePage(); }
void frmDisplay::lblCobrand_Click() { modHelp::OpenCoBrandPage(); }
void frmDisplay::lblFullBrand_Click() { modHelp::OpenFullBrandPage(); }
void frmDisplay::mkmoney_Click() { modHelp::OpenFullBrandPage(); }
void frmDisplay::mnuOnline_Click() { modHelp::OpenHelpPage(); }
void frmDisplay::mnuVisit_Click() { modHelp::OpenHomePage(); }
void frmDisplay::mnuUpdate_Click() { modHelp::OpenDownloadPage(); }
void frmDisplay::mnuDonate_Click() { modHelp::OpenDonatePage(); }
void frmDisplay::mnuAbout_Click() { Program::showAbout(this); }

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
