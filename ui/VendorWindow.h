// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Presentation.h"
#include "ui/Widgets.h"

#include <QMainWindow>

// What the main and reading windows share: the vendor's banner link at their
// top, the two offers to site owners that share one rectangle, the File menu
// with Exit, and the Help, Donate and Make Money menus, each with its handler.
class VendorWindow : public QMainWindow
{
    Q_OBJECT
protected:
    // A window of the given client size (in twips); see Widgets::setUpWindow.
    VendorWindow(int clientWidthTwips, int clientHeightTwips, QWidget *parent = nullptr);

    // The black area below the menu bar that holds the window's controls.
    QWidget *client() const { return m_client; }

    // The banner link, its text wrapped within the part of `geometry` that
    // its strip shows.
    void addBanner(QWidget *strip, const QRect &geometry);

    using Offer = Presentation::OfferInFront;
    // Both offers in one rectangle; `front` (CoBrand or FullBrand) is made
    // last and shows.
    void addOffers(QWidget *strip, const QRect &geometry, Widgets::TextFlow flow, Offer front);
    // Brings one offer to the front (Unchanged: neither). The one behind
    // cannot be seen, so it is hidden as well: neither Tab nor a screen
    // reader finds a link that nobody can see.
    void bringToFront(Offer offer);

    // The File menu; the window adds its entries, then addExit() adds Exit.
    QMenu *addFileMenu();
    void addExit(QMenu *file);

    // The Help menu, then Donate and Make Money on the bar itself. The two
    // windows differ only in the update entry's access key and in the
    // separators' names.
    struct HelpMenuNames
    {
        QString updateCaption;
        QString firstSeparator;
        QString secondSeparator;
    };
    void addHelpMenus(const HelpMenuNames &names);

private:
    void Label61_Click();
    void lblCobrand_Click();
    void lblFullBrand_Click();
    void mnuExit_Click();
    void mnuOnline_Click();
    void mnuVisit_Click();
    void mnuUpdate_Click();
    void mnuAbout_Click();
    void mnuDonate_Click();
    void mkmoney_Click();

    ClickLabel *Label61 = nullptr;
    ClickLabel *lblCobrand = nullptr;
    ClickLabel *lblFullBrand = nullptr;
    QWidget *m_client = nullptr;
};
