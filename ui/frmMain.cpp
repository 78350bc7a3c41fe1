#include "ui/frmMain.h"

#include "engine/Random.h"
#include "ui/EventWait.h"
#include "ui/Palette.h"
#include "ui/Program.h"
#include "ui/Twips.h"
#include "ui/Widgets.h"
#include "web/modHelp.h"

#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <cmath>

namespace {

std::function<void(int)> &pauseHook()
{
    static std::function<void(int)> hook;
    return hook;
}

} // namespace

frmMain::frmMain(QWidget *parent) : QMainWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    QWidget *client = Widgets::setUpWindow(this, 6570, 4740);

    QFrame *top = Widgets::strip(client, twipsRect(20, 0, 6540, 615), Palette::Black);
    Label61 = Widgets::bannerLink(top, twipsRect(0, 120, 6600, 465));

    QFrame *centre = Widgets::strip(client, twipsRect(20, 600, 6540, 3255), Palette::Black);
    const QString clickMessage = QStringLiteral("Click on the above Image when you are ready");
    picProceed = Widgets::pictureButton(centre, QStringLiteral("picProceed"), twipsRect(2063, 915, 2445, 1725),
                                        Widgets::pixmap(QStringLiteral(":/proceed.png")),
                                        QStringLiteral("Draw a reading"), clickMessage);
    picProceed->setFocus(); // the window opens ready for Enter or Space

    picMessage = Widgets::strip(centre, twipsRect(1778, 1560, 3015, 495), Palette::Black);
    picMessage->setObjectName(QStringLiteral("picMessage"));
    // Focused during the wait: a screen reader says "Please Wait" as it
    // begins.
    picMessage->setAccessibleName(QStringLiteral("Please Wait"));
    Widgets::fitWidth(Widgets::label(picMessage, QStringLiteral("pi"), QStringLiteral("Please Wait"),
                                     twipsRect(120, 120, 1545, 270), Palette::Red, Widgets::font(12, true)));
    const int dotLefts[] = {1800, 2120, 2440, 2760};
    for (int i = 0; i < 4; ++i)
        new FilledCircle(picMessage, QStringLiteral("shp%1").arg(i + 1), twipsRect(dotLefts[i], 240, 135, 135),
                         Palette::Red);
    picMessage->hide();

    Label5 = Widgets::label(centre, QStringLiteral("Label5"), QStringLiteral("Take a Deep Breath and Calm Yourself."),
                            twipsRect(1380, 600, 3810, 195), Palette::LightGreen, Widgets::font(8.25, true));
    Label4 = Widgets::label(centre, QStringLiteral("Label4"),
                            QStringLiteral("Think about the Problem that is worrying you."),
                            twipsRect(1043, 240, 4485, 195), Palette::LightGreen, Widgets::font(8.25, true));
    Widgets::fitWidth(Label5);
    Widgets::fitWidth(Label4);
    lblClickMessage =
        Widgets::label(centre, QStringLiteral("lblClickMessage"), clickMessage, twipsRect(585, 2820, 5415, 315),
                       Palette::Red, Widgets::font(9, true), Widgets::TextFlow::WrapCentred);

    // The two offers share one rectangle; the later one starts in front.
    QFrame *bottom = Widgets::strip(client, twipsRect(20, 3840, 6540, 900), Palette::Black);
    lblCobrand = Widgets::offerLink(bottom, QStringLiteral("lblCobrand"), Widgets::CoBrandCaption,
                                    twipsRect(120, 160, 6345, 615), Widgets::TextFlow::WrapCentred);
    lblFullBrand = Widgets::offerLink(bottom, QStringLiteral("lblFullBrand"), Widgets::FullBrandCaption,
                                      twipsRect(120, 160, 6345, 615), Widgets::TextFlow::WrapCentred);
    Widgets::offerInFront(lblFullBrand, lblCobrand);

    QMenuBar *bar = menuBar();
    QMenu *mnuFile = Widgets::menu(bar, QStringLiteral("mnuFile"), QStringLiteral("&File"));
    Widgets::entry(mnuFile, QStringLiteral("mnuExit"), QStringLiteral("E&xit"), this, &frmMain::mnuExit_Click);
    Widgets::addHelpMenus<frmMain>(bar, this,
                                   {.updateCaption = QStringLiteral("Check for Software &Update"),
                                    .firstSeparator = QStringLiteral("mnuHelp1"),
                                    .secondSeparator = QStringLiteral("mnuHelp2"),
                                    .online = &frmMain::mnuOnline_Click,
                                    .visit = &frmMain::mnuVisit_Click,
                                    .update = &frmMain::mnuUpdate_Click,
                                    .about = &frmMain::mnuAbout_Click,
                                    .donate = &frmMain::mnuDonate_Click,
                                    .makeMoney = &frmMain::mkmoney_Click});

    connect(picProceed, &ClickLabel::clicked, this, &frmMain::picProceed_Click);
    connect(Label61, &ClickLabel::clicked, this, &frmMain::Label61_Click);
    connect(lblCobrand, &ClickLabel::clicked, this, &frmMain::lblCobrand_Click);
    connect(lblFullBrand, &ClickLabel::clicked, this, &frmMain::lblFullBrand_Click);

    Program::CheckUpdateReminder();
}

int frmMain::coBrandNumber(float r)
{
    // Each step is rounded to single precision on its own: a fused
    // multiply-add would round only once and move the boundaries.
    volatile float scaled = r * 6.0f;
    const float n = scaled + 1.0f;
    return static_cast<int>(std::nearbyint(n)); // to nearest, halves to even
}

frmMain::OfferInFront frmMain::offerFor(int number)
{
    switch (number) {
    case 1:
    case 3:
    case 5:
        return OfferInFront::CoBrand;
    case 2:
    case 4:
    case 6:
        return OfferInFront::FullBrand;
    default:
        return OfferInFront::Unchanged;
    }
}

void frmMain::CoBrand_Randomize()
{
    const auto intCoBrandRandomNumber = static_cast<qint16>(coBrandNumber(Random::next()));
    switch (offerFor(intCoBrandRandomNumber)) {
    case OfferInFront::CoBrand:
        Widgets::offerInFront(lblCobrand, lblFullBrand);
        break;
    case OfferInFront::FullBrand:
        Widgets::offerInFront(lblFullBrand, lblCobrand);
        break;
    case OfferInFront::Unchanged:
        break;
    }
}

void frmMain::Pause(qint16 seconds)
{
    const QPointer<frmMain> self(this);
    m_pausing = true;
    if (pauseHook())
        pauseHook()(seconds);
    else
        EventWait::wait(std::chrono::seconds(seconds),
                        [self] { return !self || self->m_closed || Program::isEnding(); });
    if (self)
        self->m_pausing = false;
}

void frmMain::setPauseForTests(std::function<void(int)> hook) { pauseHook() = std::move(hook); }

QString frmMain::halfText(modTessarion::Half half)
{
    return half == 0 ? QStringLiteral("Blank") : QString::number(half);
}

int frmMain::pictureNumber(modTessarion::Half half) { return half == 0 ? DominoPictures::Blank : half; }

void frmMain::setReadyLook()
{
    picMessage->hide();
    picProceed->show();
    lblClickMessage->show();
    picProceed->setFocus();
}

void frmMain::picProceed_Click()
{
    const QPointer<frmMain> self(this);
    picProceed->hide();
    picMessage->show();
    // The "Please Wait" box holds the focus while the picture is hidden, so
    // that a key pressed during the wait lands on no link.
    picMessage->setFocus();
    lblClickMessage->hide();
    Pause(3);
    // Closed, or the program ending, during the wait: the reading is given
    // up.
    if (!self)
        return;
    if (m_closed) {
        deleteLater(); // held back by closeEvent until the click is done
        return;
    }
    if (Program::isEnding())
        return;

    using namespace modTessarion;
    DrawReading();
    Program::showReading({IMGDomino.picture(pictureNumber(FirstHalf)), IMGDomino.picture(pictureNumber(SecondHalf)),
                          halfText(FirstHalf) + QLatin1Char('-') + halfText(SecondHalf),
                          QString::fromStdString(Meaning)});
}

void frmMain::Label61_Click() { modHelp::OpenHomePage(); }
void frmMain::lblCobrand_Click() { modHelp::OpenCoBrandPage(); }
void frmMain::lblFullBrand_Click() { modHelp::OpenFullBrandPage(); }
void frmMain::mnuExit_Click() { close(); }
void frmMain::mnuOnline_Click() { modHelp::OpenHelpPage(); }
void frmMain::mnuVisit_Click() { modHelp::OpenHomePage(); }
void frmMain::mnuUpdate_Click() { modHelp::OpenDownloadPage(); }
void frmMain::mnuAbout_Click() { Program::showAbout(this); }
void frmMain::mnuDonate_Click() { modHelp::OpenDonatePage(); }
void frmMain::mkmoney_Click() { modHelp::OpenFullBrandPage(); }

void frmMain::closeEvent(QCloseEvent *event)
{
    m_closed = true;
    // A reading waiting in Pause still runs in this window's click handler:
    // the window is deleted once that handler is done, not while it waits.
    if (m_pausing)
        setAttribute(Qt::WA_DeleteOnClose, false);
    Program::closeHandling(this);
    event->accept();
    EventWait::wake(); // a reading waiting in Pause gives up
}
