// SPDX-License-Identifier: MIT
#include "ui/frmAbout.h"

#include "ui/ClickLabel.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"
#include "ui/Twips.h"
#include "ui/Widgets.h"
#include "web/modHelp.h"

#include <QFontMetrics>
#include <QPushButton>

#include <algorithm>

// Lays out every control at fixed twip positions, then wires the two links and the OK button to
// their handlers.
frmAbout::frmAbout(QWidget *parent) : QDialog(parent)
{
    Widgets::setUpWindow(this, 6015, 4095, Qt::Dialog);
    setModal(true);
    Widgets::setBackground(this, Palette::Black);
    setFont(Widgets::font(8.25));

    // Built in tab order: the OK button first, so it has the focus.
    cmdOK = Widgets::button(this, QStringLiteral("cmdOK"), QStringLiteral("&OK"), twipsRect(4680, 3615, 1260, 345),
                            Widgets::font(8.25, true), Palette::Black, Palette::Silver);
    cmdOK->setDefault(true); // Enter; Escape rejects the dialog

    QLabel *picIcon = Widgets::picture(this, QStringLiteral("picIcon"), twipsRect(150, 150, 510, 510),
                                       Pictures::pixmap(QStringLiteral(":/icon.png")));
    // The icon has no text of its own, so screen readers announce it by the program title instead.
    picIcon->setAccessibleName(Widgets::AppTitle);

    Widgets::label(this, QStringLiteral("Label1"),
                   QStringLiteral("ZI Vava Zozorizoz is based on one of the oldest forms of divination with dominoes. "
                                  "This was first used by the Chinese to foretell the future. Use this software to "
                                  "gain an insight into your problems so that you can solve them better. Visit ")
                       + modHelp::webSiteName() + QStringLiteral(" for more free software."),
                   twipsRect(120, 960, 5835, 975), Palette::LightGreen, Widgets::font(8.25),
                   Widgets::TextFlow::WrapLeft);
    Widgets::label(this, QStringLiteral("Label2"), Widgets::WindowCaption, twipsRect(780, 240, 2655, 240),
                   Palette::LightGreen, Widgets::font(9.75, true));
    lblCoBrand = Widgets::link(this, QStringLiteral("lblCoBrand"), QStringLiteral("Click here for more details"),
                               twipsRect(3360, 3240, 2610, 195), Palette::Orange, Widgets::font(8.25, true, true));
    Widgets::label(this, QStringLiteral("Label3"),
                   QStringLiteral("Home Business Opportunity. Start your own Internet business and make money online. "
                                  "Get this software fully branded for your website."),
                   twipsRect(120, 2520, 5685, 675), Palette::LightGreen, Widgets::font(8.25, true),
                   Widgets::TextFlow::WrapLeft);

    // The site's address is configurable; a longer one widens the link to
    // the left rather than being cut off at the window's edge.
    const QString homeCaption = QStringLiteral("Click here to visit ") + modHelp::webBaseUrl();
    const QFont linkFont = Widgets::font(8.25, true, true);
    QRect homeRect = twipsRect(1320, 2160, 4650, 195);
    // The width the caption needs in pixels, plus two. If the caption needs 400 but the rectangle
    // is narrower, the left edge moves to right() + 1 - 400. The right edge stays put and the
    // width becomes exactly 400.
    const int needed = QFontMetrics(linkFont).horizontalAdvance(homeCaption) + 2;
    if (needed > homeRect.width())
        homeRect.setLeft(std::max(twips(120), homeRect.right() + 1 - needed));
    lblHomePage = Widgets::link(this, QStringLiteral("lblHomePage"), homeCaption, homeRect, Palette::Orange, linkFont);

    // A one-pixel orange rule, 6150 twips wide, which is wider than the 6015-twip window, so it
    // runs to the right edge. It sits between the co-brand link and the OK button.
    QFrame *Line2 = Widgets::strip(this, QRect(0, twips(3480), twips(6150), 1), Palette::Orange);
    Line2->setObjectName(QStringLiteral("Line2"));

    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(lblHomePage, &ClickLabel::clicked, this, &frmAbout::lblHomePage_Click);
    connect(lblCoBrand, &ClickLabel::clicked, this, &frmAbout::lblCoBrand_Click);

    // The OK button was created first and is also given the focus here, so Enter or Space
    // dismisses the dialog straight away.
    cmdOK->setFocus();
}

void frmAbout::showEvent(QShowEvent *event)
{
    // Centring comes after the base show handling, so it uses the dialog's final size. It runs on
    // every show, so a dialog shown again is recentred.
    QDialog::showEvent(event);
    Widgets::centreOnScreen(this);
}

// Ends the modal loop with the Accepted result. Deleting the dialog is left to the window that
// opened it.
void frmAbout::cmdOK_Click() { accept(); }
void frmAbout::lblHomePage_Click() { modHelp::OpenHomePage(); }
// The full-branding offer, not the co-brand one, despite the name.
void frmAbout::lblCoBrand_Click() { modHelp::OpenFullBrandPage(); }
