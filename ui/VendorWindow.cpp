// SPDX-License-Identifier: MIT
#include "ui/VendorWindow.h"

#include "ui/ClickLabel.h"
#include "ui/Palette.h"
#include "ui/Program.h"
#include "web/modHelp.h"

#include <QMenuBar>

VendorWindow::VendorWindow(int clientWidthTwips, int clientHeightTwips, QWidget *parent) : QMainWindow(parent)
{
    // mnuExit_Click's close() therefore also deletes the window, so no pointer to it may be used
    // once it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    // The client area has a fixed size. The menus that the subclass adds afterwards make the
    // window taller than the client area, not the client area shorter.
    m_client = Widgets::setUpWindow(this, clientWidthTwips, clientHeightTwips);
}

void VendorWindow::addBanner(QWidget *strip, const QRect &geometry)
{
    // The intersection is taken in the strip's own coordinates, so the label is clipped to what
    // the strip shows. For example, geometry 0,0,900×30 on a 600×40 strip gives a 600×30 label,
    // and the caption wraps within 600 pixels.
    Label61 = Widgets::link(strip, QStringLiteral("Label61"), modHelp::bannerCaption(), geometry & strip->rect(),
                            Palette::Orange, Widgets::font(8.25, true, true), Widgets::TextFlow::WrapCentred);
    connect(Label61, &ClickLabel::clicked, this, &VendorWindow::Label61_Click);
}

void VendorWindow::addOffers(QWidget *strip, const QRect &geometry, Widgets::TextFlow flow, Offer front)
{
    // Both offers get the same rectangle, flow, font and colours, so only their order and
    // visibility tell them apart.
    const auto offer = [&](const QString &name, const QString &caption) {
        ClickLabel *l =
            Widgets::link(strip, name, caption, geometry, Palette::Blue, Widgets::font(8.25, true, true), flow);
        // Opaque, so that only the offer in front shows; the face is fixed,
        // as the text colour is, so that a dark desktop theme cannot take
        // the contrast away.
        Widgets::setBackground(l, Palette::Silver);
        return l;
    };
    // Made in this order, the one in front also comes later by Tab.
    if (front == Offer::FullBrand) {
        lblCobrand = offer(QStringLiteral("lblCobrand"), modHelp::CoBrandCaption);
        lblFullBrand = offer(QStringLiteral("lblFullBrand"), modHelp::FullBrandCaption);
    } else {
        lblFullBrand = offer(QStringLiteral("lblFullBrand"), modHelp::FullBrandCaption);
        lblCobrand = offer(QStringLiteral("lblCobrand"), modHelp::CoBrandCaption);
    }
    // Expects CoBrand or FullBrand here. This hides the offer made first, so the one made last is
    // the only one shown.
    bringToFront(front);
    // Connected only after both offers exist, since bringToFront has already used both pointers.
    connect(lblCobrand, &ClickLabel::clicked, this, &VendorWindow::lblCobrand_Click);
    connect(lblFullBrand, &ClickLabel::clicked, this, &VendorWindow::lblFullBrand_Click);
}

void VendorWindow::bringToFront(Offer offer)
{
    if (offer == Offer::Unchanged)
        return;
    // Both pointers are only set once addOffers has run, so bringToFront must not be called before
    // it.
    ClickLabel *front = offer == Offer::CoBrand ? lblCobrand : lblFullBrand;
    ClickLabel *behind = offer == Offer::CoBrand ? lblFullBrand : lblCobrand;
    front->show();
    front->raise();
    behind->hide();
}

QMenu *VendorWindow::addFileMenu()
{
    // menuBar() makes the bar on its first call, and menus appear in the order they are added, so
    // File comes first only if this runs before addHelpMenus.
    return Widgets::menu(menuBar(), QStringLiteral("mnuFile"), QStringLiteral("&File"));
}

void VendorWindow::addExit(QMenu *file)
{
    // Called after the window's own File entries, so that Exit is the last entry.
    Widgets::entry(file, QStringLiteral("mnuExit"), QStringLiteral("E&xit"), this, &VendorWindow::mnuExit_Click);
}

void VendorWindow::addHelpMenus(const HelpMenuNames &names)
{
    QMenuBar *bar = menuBar();
    QMenu *help = Widgets::menu(bar, QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
    Widgets::entry(help, QStringLiteral("mnuOnline"), QStringLiteral("&Online Help"), this,
                   &VendorWindow::mnuOnline_Click);
    Widgets::entry(help, QStringLiteral("mnuVisit"), QStringLiteral("&Visit Us Online"), this,
                   &VendorWindow::mnuVisit_Click);
    Widgets::separator(help, names.firstSeparator);
    Widgets::entry(help, QStringLiteral("mnuUpdate"), names.updateCaption, this, &VendorWindow::mnuUpdate_Click);
    Widgets::separator(help, names.secondSeparator);
    Widgets::entry(help, QStringLiteral("mnuAbout"), QStringLiteral("&About Software"), this,
                   &VendorWindow::mnuAbout_Click);
    // Donate and Make Money are actions on the bar itself, so choosing them runs the handler at
    // once, with no drop-down.
    Widgets::entry(bar, QStringLiteral("mnuDonate"), QStringLiteral("&Donate"), this, &VendorWindow::mnuDonate_Click);
    QAction *makeMoney = Widgets::entry(bar, QStringLiteral("mkmoney"), QStringLiteral("Make Money &Online"), this,
                                        &VendorWindow::mkmoney_Click);
    makeMoney->setEnabled(false); // shown, but the user cannot choose it
}

// Each handler only hands the work on. The banner and Visit Us Online open the same page, and so
// do the full-brand offer and Make Money.
void VendorWindow::Label61_Click() { modHelp::OpenHomePage(); }
void VendorWindow::lblCobrand_Click() { modHelp::OpenCoBrandPage(); }
void VendorWindow::lblFullBrand_Click() { modHelp::OpenFullBrandPage(); }
void VendorWindow::mnuExit_Click() { close(); }
void VendorWindow::mnuOnline_Click() { modHelp::OpenHelpPage(); }
void VendorWindow::mnuVisit_Click() { modHelp::OpenHomePage(); }
void VendorWindow::mnuUpdate_Click() { modHelp::OpenDownloadPage(); }
void VendorWindow::mnuAbout_Click() { Program::showAbout(this); }
void VendorWindow::mnuDonate_Click() { modHelp::OpenDonatePage(); }
void VendorWindow::mkmoney_Click() { modHelp::OpenFullBrandPage(); }
