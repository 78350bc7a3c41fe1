#include "frmAbout.h"

#include "FormParts.h"
#include "Twips.h"
#include "Widgets.h"
#include "modHelp.h"

#include <QFontMetrics>
#include <QPushButton>

#include <algorithm>

using namespace FormParts;

frmAbout::frmAbout(QWidget *parent) : QDialog(parent)
{
    Widgets::setUpWindow(this, 6015, 4095);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    Widgets::setBackground(this, Black);
    setFont(verdana(8.25));

    // Built in tab order: the OK button first, so it has the focus.
    cmdOK = button(this, QStringLiteral("cmdOK"), QStringLiteral("&OK"), twipsRect(4680, 3615, 1260, 345));
    cmdOK->setDefault(true); // Enter; Escape rejects the dialog

    auto *picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setGeometry(twipsRect(150, 150, 510, 510));
    picIcon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picIcon->setPixmap(picture(QStringLiteral(":/icon.png")));

    wrappedLabel(this, QStringLiteral("Label1"),
                 QStringLiteral("ZI Vava Zozorizoz is based on one of the oldest forms of divination with dominoes. "
                                "This was first used by the Chinese to foretell the future. Use this software to "
                                "gain an insight into your problems so that you can solve them better. Visit ")
                     + modHelp::webSiteName() + QStringLiteral(" for more free software."),
                 twipsRect(120, 960, 5835, 975), LightGreen, verdana(8.25), Qt::AlignLeft);
    Widgets::label(this, QStringLiteral("Label2"), Widgets::WindowCaption, twipsRect(780, 240, 2655, 240), LightGreen,
                   verdana(9.75, true));
    lblCoBrand = Widgets::link(this, QStringLiteral("lblCoBrand"), QStringLiteral("Click here for more details"),
                               twipsRect(3360, 3240, 2610, 195), Orange, verdana(8.25, true, true));
    wrappedLabel(this, QStringLiteral("Label3"),
                 QStringLiteral("Home Business Opportunity. Start your own Internet business and make money online. "
                                "Get this software fully branded for your website."),
                 twipsRect(120, 2520, 5685, 675), LightGreen, verdana(8.25, true), Qt::AlignLeft);

    // The site's address is configurable; a longer one widens the link to
    // the left rather than being cut off at the window's edge.
    const QString homeCaption = QStringLiteral("Click here to visit ") + modHelp::webBaseUrl();
    const QFont linkFont = verdana(8.25, true, true);
    QRect homeRect = twipsRect(1320, 2160, 4650, 195);
    const int needed = QFontMetrics(linkFont).horizontalAdvance(homeCaption) + 2;
    if (needed > homeRect.width())
        homeRect.setLeft(std::max(twips(120), homeRect.right() + 1 - needed));
    lblHomePage = Widgets::link(this, QStringLiteral("lblHomePage"), homeCaption, homeRect, Orange, linkFont);

    QFrame *Line2 = Widgets::strip(this, QRect(0, twips(3480), twips(6150), 1), Orange);
    Line2->setObjectName(QStringLiteral("Line2"));

    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(lblHomePage, &ClickLabel::clicked, this, &frmAbout::lblHomePage_Click);
    connect(lblCoBrand, &ClickLabel::clicked, this, &frmAbout::lblCoBrand_Click);

    cmdOK->setFocus();
}

void frmAbout::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Widgets::centreOnScreen(this);
}

void frmAbout::cmdOK_Click() { accept(); }
void frmAbout::lblHomePage_Click() { modHelp::OpenHomePage(); }
// The full-branding offer, not the co-brand one, despite the name.
void frmAbout::lblCoBrand_Click() { modHelp::OpenFullBrandPage(); }
