// SPDX-License-Identifier: MIT
#include "ui/frmMain.h"

#include "engine/Presentation.h"
#include "engine/Random.h"
#include "ui/ClickLabel.h"
#include "ui/EventWait.h"
#include "ui/FilledCircle.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"
#include "ui/Program.h"
#include "ui/Twips.h"

#include <QCloseEvent>
#include <QPointer>

namespace {

std::function<void(int)> &pauseHook()
{
    static std::function<void(int)> hook;
    return hook;
}

} // namespace

frmMain::frmMain(QWidget *parent) : VendorWindow(6570, 4740, parent)
{
    QFrame *top = Widgets::strip(client(), twipsRect(20, 0, 6540, 615), Palette::Black);
    addBanner(top, twipsRect(0, 120, 6600, 465));

    QFrame *centre = Widgets::strip(client(), twipsRect(20, 600, 6540, 3255), Palette::Black);
    const QString clickMessage = QStringLiteral("Click on the above Image when you are ready");
    picProceed = Widgets::pictureButton(centre, QStringLiteral("picProceed"), twipsRect(2063, 915, 2445, 1725),
                                        Pictures::pixmap(QStringLiteral(":/proceed.png")),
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

    // The two offers share one rectangle; the full-brand offer starts in
    // front.
    QFrame *bottom = Widgets::strip(client(), twipsRect(20, 3840, 6540, 900), Palette::Black);
    addOffers(bottom, twipsRect(120, 160, 6345, 615), Widgets::TextFlow::WrapCentred, Offer::FullBrand);

    addExit(addFileMenu());
    addHelpMenus({.updateCaption = QStringLiteral("Check for Software &Update"),
                  .firstSeparator = QStringLiteral("mnuHelp1"),
                  .secondSeparator = QStringLiteral("mnuHelp2")});

    connect(picProceed, &ClickLabel::clicked, this, &frmMain::picProceed_Click);

    Program::CheckUpdateReminder();
}

void frmMain::CoBrand_Randomize()
{
    const auto intCoBrandRandomNumber = static_cast<qint16>(Presentation::coBrandNumber(Random::next()));
    bringToFront(Presentation::offerFor(intCoBrandRandomNumber));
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
    Program::showReading({FirstHalf, SecondHalf, QString::fromStdString(Meaning)}, IMGDomino);
}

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
