#include "frmDisplay.h"

#include "DominoPictures.h"
#include "FormParts.h"
#include "Program.h"
#include "Twips.h"
#include "Widgets.h"
#include "frmMain.h"
#include "frmNagScreen2.h"
#include "modHelp.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

using namespace FormParts;

namespace {

// A half's picture at the top left of its box, on the window colour.
QLabel *dominoPicture(QWidget *parent, const QString &name, const QRect &geometry, const QPixmap &picture)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Widgets::setBackground(l, QApplication::palette().color(QPalette::Base));
    l->setPixmap(picture);
    return l;
}

} // namespace

frmDisplay::frmDisplay(QWidget *parent) : QMainWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    QWidget *client = setUpMenuWindow(this, 8640, 5655);

    QFrame *top = Widgets::strip(client, twipsRect(0, 0, 8655, 615), Black);
    Label61 = bannerLink(top, twipsRect(120, 120, 8400, 585));

    // Until the main window fills it in, the window holds these.
    const DominoPictures pictures;
    QFrame *centre = Widgets::strip(client, twipsRect(0, 600, 8655, 4095), Black);
    picDominoOne =
        dominoPicture(centre, QStringLiteral("picDominoOne"), twipsRect(3120, 840, 1200, 870), pictures.picture(5));
    picDominoTwo =
        dominoPicture(centre, QStringLiteral("picDominoTwo"), twipsRect(4440, 840, 1200, 870), pictures.picture(6));
    Label2 = Widgets::label(centre, QStringLiteral("Label2"), QStringLiteral("Your Domino For Today "),
                            twipsRect(3120, 1920, 2595, 240), Red, verdana(9.75, true, true));
    fitWidth(Label2);
    lblDominoNumber = wrappedLabel(centre, QStringLiteral("lblDominoNumber"), QStringLiteral("lblDominoNumber"),
                                   twipsRect(3240, 2280, 2190, 270), Magenta, verdana(11.25, true), Qt::AlignHCenter);
    lblDominoMassage =
        wrappedLabel(centre, QStringLiteral("lblDominoMassage"), QStringLiteral("Result"),
                     twipsRect(240, 2640, 8175, 1335), LightGreen, verdana(9.75, true), Qt::AlignHCenter);

    QFrame *bottom = Widgets::strip(client, twipsRect(0, 4680, 8655, 975), Black);
    cmdOK = button(bottom, QStringLiteral("cmdOK"), QStringLiteral("&Back"), twipsRect(6240, 280, 1140, 465));
    cmdExit = button(bottom, QStringLiteral("cmdExit"), QStringLiteral("&Exit"), twipsRect(7440, 280, 1140, 465));
    // Enter presses the button that has the focus; elsewhere it presses Exit,
    // the default button (keyPressEvent).
    cmdOK->setAutoDefault(true);
    cmdExit->setAutoDefault(true);
    cmdExit->setDefault(true);
    // Here the co-brand offer comes later and stays in front.
    lblFullBrand = offerLink(bottom, QStringLiteral("lblFullBrand"), FullBrandCaption, twipsRect(120, 240, 5865, 615),
                             Qt::AlignLeft);
    lblCobrand =
        offerLink(bottom, QStringLiteral("lblCobrand"), CoBrandCaption, twipsRect(120, 240, 5865, 615), Qt::AlignLeft);

    QMenuBar *bar = menuBar();
    mnuFile = menu(bar, QStringLiteral("mnuFile"), QStringLiteral("&File"));
    mnuFileBack = entry(mnuFile, QStringLiteral("mnuFileBack"), QStringLiteral("&Back"));
    mnuExit = entry(mnuFile, QStringLiteral("mnuExit"), QStringLiteral("E&xit"));
    mnuHelp = menu(bar, QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
    mnuOnline = entry(mnuHelp, QStringLiteral("mnuOnline"), QStringLiteral("&Online Help"));
    mnuVisit = entry(mnuHelp, QStringLiteral("mnuVisit"), QStringLiteral("&Visit Us Online"));
    separator(mnuHelp, QStringLiteral("mnuFileSep1"));
    mnuUpdate = entry(mnuHelp, QStringLiteral("mnuUpdate"), QStringLiteral("&Check for Software Update"));
    separator(mnuHelp, QStringLiteral("mnuFileSep2"));
    mnuAbout = entry(mnuHelp, QStringLiteral("mnuAbout"), QStringLiteral("&About Software"));
    mnuDonate = entry(bar, QStringLiteral("mnuDonate"), QStringLiteral("&Donate"));
    mkmoney = entry(bar, QStringLiteral("mkmoney"), QStringLiteral("Make Money &Online"));
    mkmoney->setEnabled(false); // shown, but the user cannot choose it

    connect(cmdOK, &QPushButton::clicked, this, &frmDisplay::cmdOK_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmDisplay::cmdExit_Click);
    connect(Label61, &ClickLabel::clicked, this, &frmDisplay::Label61_Click);
    connect(lblCobrand, &ClickLabel::clicked, this, &frmDisplay::lblCobrand_Click);
    connect(lblFullBrand, &ClickLabel::clicked, this, &frmDisplay::lblFullBrand_Click);
    connect(mnuFileBack, &QAction::triggered, this, &frmDisplay::mnuFileBack_Click);
    connect(mnuExit, &QAction::triggered, this, &frmDisplay::mnuExit_Click);
    connect(mnuOnline, &QAction::triggered, this, &frmDisplay::mnuOnline_Click);
    connect(mnuVisit, &QAction::triggered, this, &frmDisplay::mnuVisit_Click);
    connect(mnuUpdate, &QAction::triggered, this, &frmDisplay::mnuUpdate_Click);
    connect(mnuAbout, &QAction::triggered, this, &frmDisplay::mnuAbout_Click);
    connect(mnuDonate, &QAction::triggered, this, &frmDisplay::mnuDonate_Click);
    connect(mkmoney, &QAction::triggered, this, &frmDisplay::mkmoney_Click);

    cmdOK->setFocus();
}

void frmDisplay::setDominoPictures(const QPixmap &first, const QPixmap &second)
{
    picDominoOne->setPixmap(first);
    picDominoTwo->setPixmap(second);
}

void frmDisplay::setDominoNumber(const QString &pair) { lblDominoNumber->setText(pair); }

void frmDisplay::setDominoMassage(const QString &meaning) { lblDominoMassage->setText(meaning); }

void frmDisplay::cmdOK_Click()
{
    // Main window first: its Ready look must be in place before it shows.
    const bool mainExisted = Program::loadedMain() != nullptr;
    frmMain *main = Program::mainForm();
    main->setReadyLook();
    close(); // shows the closing window for a moment
    main->show();
    if (!mainExisted)
        Widgets::centreOnScreen(main);
    Program::nagForm()->hide();
}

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
