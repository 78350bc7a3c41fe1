// SPDX-License-Identifier: MIT
#include "ui/frmNagScreen2.h"

#include "engine/Random.h"
#include "ui/ClickLabel.h"
#include "ui/Dialogs.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"
#include "ui/Program.h"
#include "ui/PromptField.h"
#include "ui/SupportMessages.h"
#include "ui/Twips.h"
#include "ui/Widgets.h"
#include "web/modHelp.h"
#include "web/modTellAFriend.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

namespace {

// The catalogue advertisement. The run of spaces between the two paragraphs
// pushes the second one onto a line of its own once the label wraps.
QString catalogueParagraph()
{
    return QStringLiteral("If you have enjoyed this software you will surely be interested in our other Rivediz "
                          "Avizorova. From a single software, we have now grown to become the world\u2019s largest "
                          "resource of rivediz avizorova. Be it astrology, psychic, tarot, numerology or occult, we "
                          "have programs in all fields thus giving our users a wide choice depending on their "
                          "interests.")
           + QString(61, QLatin1Char(' '))
           + QStringLiteral("All the programs in the Rivediz Avizorova suite are simple and easy to use. They are not "
                            "only fun to use but also very informative. Try them out today and share your "
                            "experience with your friends and family. ");
}

// A navy group frame: an etched border that starts half-way down its title,
// the title in white bold over the border line.
class NavyFrame : public QFrame
{
public:
    NavyFrame(QWidget *parent, const QString &name, const QString &title, const QRect &geometry) : QFrame(parent)
    {
        setObjectName(name);
        setFrameShape(QFrame::NoFrame);
        setGeometry(geometry);
        // A grouping for screen readers, named by its title.
        setAccessibleName(title);
        Widgets::setBackground(this, Palette::Navy);
        m_title = Widgets::label(this, name + QLatin1String("Title"), title, QRect(), Palette::White,
                                 Widgets::font(9.75, true));
        Widgets::setBackground(m_title, Palette::Navy);
        m_title->adjustSize();
        m_title->move(6, 0);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QFrame::paintEvent(event);
        QPainter painter(this);
        const QRect box = rect().adjusted(0, m_title->height() / 2, -2, -2);
        painter.setPen(Palette::Grey);
        painter.drawRect(box);
        painter.setPen(Palette::White);
        painter.drawRect(box.translated(1, 1));
    }

private:
    QLabel *m_title = nullptr;
};

// Fonts differ between desktops, and the host name in Check1's caption is
// set at build time: where the given font would clip a caption, its size is
// stepped down until the caption fits.
void shrinkToFit(QLabel *label)
{
    QFont f = label->font();
    const auto fits = [label]() {
        if (label->wordWrap())
            return label->heightForWidth(label->width()) <= label->height();
        return label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width();
    };
    while (!fits() && f.pointSizeF() > 6.0) {
        f.setPointSizeF(f.pointSizeF() - 0.25);
        label->setFont(f);
    }
}

void shrinkToFit(QPushButton *button)
{
    // Room for the button's own bevel and margins on either side.
    const int room = button->width() - 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) - 4;
    QFont f = button->font();
    while (QFontMetrics(f).horizontalAdvance(button->text()) > room && f.pointSizeF() > 6.0) {
        f.setPointSizeF(f.pointSizeF() - 0.25);
        button->setFont(f);
    }
}

} // namespace

frmNagScreen2::frmNagScreen2(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmNagScreen2"));
    setAttribute(Qt::WA_DeleteOnClose);
    Widgets::setUpWindow(this, 11115, 4725);
    Widgets::setBackground(this, Palette::White);
    // Controls without a font of their own use the form's default font.
    setFont(Widgets::font(8.25, false, false, Widgets::MsSansSerif));

    const QRect iconBox = twipsRect(360, 120, 540, 540);
    Picture1 = Widgets::picture(this, QStringLiteral("Picture1"), iconBox, Pictures::appIcon().pixmap(iconBox.size()));
    Picture1->setAccessibleName(Widgets::AppTitle);

    Label1 = Widgets::label(this, QStringLiteral("Label1"), Widgets::WindowCaption, twipsRect(1080, 240, 3990, 435),
                            Palette::Black, Widgets::font(18, false, false, Widgets::MsSansSerif));

    const std::array<QString, 4> messages = SupportMessages::table(modHelp::webSiteName());
    Label2 = Widgets::label(this, QStringLiteral("Label2"), messages[1], twipsRect(120, 840, 6975, 1095),
                            Palette::Black, Widgets::font(9.75, true), Widgets::TextFlow::WrapLeft);

    // A check box in look only: a click opens the home page and leaves it
    // unticked, so it acts as a button, and screen readers see a link.
    Check1 = Widgets::pageButton(
        this, QStringLiteral("Check1"),
        QStringLiteral("Click Here To Visit ") + modHelp::webHostName() + QStringLiteral(" Now"),
        twipsRect(30, 2040, 7185, 555), Widgets::font(14.25), Palette::CaptionBlue, Palette::Silver);
    shrinkToFit(Check1);

    // The buttons, like the fields, keep a light face and dark text on any
    // desktop, so that the window reads as one piece.
    cmdClose = Widgets::button(this, QStringLiteral("cmdClose"), QStringLiteral("E&xit"),
                               twipsRect(6000, 2760, 1245, 375), QFont(), Palette::Black, Palette::ButtonFace);

    // Each control in the tab chain reports its focus changes, so that the
    // fields know when they are entered and left.
    auto *focus = new FocusChain(this);
    auto *referFrame = new NavyFrame(this, QStringLiteral("Frame1"), QStringLiteral("Refer A Friend"),
                                     twipsRect(120, 3240, 7065, 1455));
    // The fields' lengths keep every request within what the browser's
    // launcher can be handed.
    using namespace modTellAFriend;
    const auto promptLine = [referFrame, focus](const char *name, const QString &prompt, const QRect &geometry,
                                                int maxLength) {
        QLineEdit *line = Widgets::textField(referFrame, QLatin1String(name), prompt, geometry, maxLength);
        // Dark text on white, like the buttons' light face, on any desktop.
        Widgets::setFieldColours(line, Palette::Black, Palette::White);
        return new PromptField(line, prompt, focus);
    };
    txtName = promptLine("txtName", NamePrompt, twipsRect(85, 360, 3375, 285), NameMaxLength);
    txtEmail = promptLine("txtEmail", EmailPrompt, twipsRect(3600, 360, 3375, 285), EmailMaxLength);
    txtFriendName = promptLine("txtFriendName", FriendNamePrompt, twipsRect(85, 720, 3375, 285), NameMaxLength);
    txtFriendEmail = promptLine("txtFriendEmail", FriendEmailPrompt, twipsRect(3600, 720, 3375, 285), EmailMaxLength);
    cmdSubmit = Widgets::button(referFrame, QStringLiteral("cmdSubmit"), QStringLiteral("Refer A Friend &Now"),
                                twipsRect(1920, 1080, 3375, 285), Widgets::font(8.25, true), Palette::Black,
                                Palette::ButtonFace);

    // The message field lies beyond the frame's edge: never seen, but still
    // in the tab chain, and its initial text goes out with every request.
    auto *message = new QPlainTextEdit(referFrame);
    message->setObjectName(QStringLiteral("txtMessage"));
    message->setGeometry(twipsRect(4800, 3600, 1815, 495));
    message->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    message->setTabChangesFocus(true);
    Widgets::setFieldColours(message, Palette::Black, Palette::White);
    txtMessage = new PromptField(message, MessagePrompt, focus);
    txtMessage->setMaxLength(MessageMaxLength);
    txtMessage->setText(modTellAFriend::MessagePrompt + QStringLiteral("\r\n"));

    auto *catalogueFrame = new NavyFrame(this, QStringLiteral("Frame2"), QStringLiteral("Download Rivediz Avizorova"),
                                         twipsRect(7320, 120, 3735, 4575));
    Label3 =
        Widgets::label(catalogueFrame, QStringLiteral("Label3"), catalogueParagraph(), twipsRect(120, 360, 3495, 3855),
                       Palette::White, Widgets::font(9), Widgets::TextFlow::WrapLeft);
    shrinkToFit(Label3);
    lblGoToHome = Widgets::link(catalogueFrame, QStringLiteral("lblGoToHome"),
                                QStringLiteral("Click Here To Visit Rivediz Avizorova"), twipsRect(75, 4250, 3585, 210),
                                Palette::Yellow, Widgets::font(9, true, true));
    shrinkToFit(lblGoToHome);

    QWidget::setTabOrder(cmdClose, Check1);
    QWidget::setTabOrder(Check1, txtName->widget());
    QWidget::setTabOrder(txtName->widget(), cmdSubmit);
    QWidget::setTabOrder(cmdSubmit, txtEmail->widget());
    QWidget::setTabOrder(txtEmail->widget(), txtFriendEmail->widget());
    QWidget::setTabOrder(txtFriendEmail->widget(), txtFriendName->widget());
    QWidget::setTabOrder(txtFriendName->widget(), txtMessage->widget());
    // The catalogue link comes last, after the form.
    QWidget::setTabOrder(txtMessage->widget(), lblGoToHome);
    for (QWidget *button : {cmdClose, Check1, cmdSubmit})
        focus->watch(button);

    // A click, a key or a screen reader's press.
    connect(Check1, &QPushButton::clicked, this, &frmNagScreen2::Check1_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmNagScreen2::cmdClose_Click);
    connect(cmdSubmit, &QPushButton::clicked, this, &frmNagScreen2::cmdSubmit_Click);
    connect(lblGoToHome, &ClickLabel::clicked, this, &frmNagScreen2::lblGoToHome_Click);
    connect(txtName, &PromptField::gotFocus, this, &frmNagScreen2::txtName_GotFocus);
    connect(txtName, &PromptField::lostFocus, this, &frmNagScreen2::txtName_LostFocus);
    connect(txtEmail, &PromptField::gotFocus, this, &frmNagScreen2::txtEmail_GotFocus);
    connect(txtEmail, &PromptField::lostFocus, this, &frmNagScreen2::txtEmail_LostFocus);
    connect(txtEmail, &PromptField::keyPress, this, &frmNagScreen2::txtEmail_KeyPress);
    connect(txtFriendName, &PromptField::gotFocus, this, &frmNagScreen2::txtFriendName_GotFocus);
    connect(txtFriendName, &PromptField::lostFocus, this, &frmNagScreen2::txtFriendName_LostFocus);
    connect(txtFriendEmail, &PromptField::gotFocus, this, &frmNagScreen2::txtFriendEmail_GotFocus);
    connect(txtFriendEmail, &PromptField::lostFocus, this, &frmNagScreen2::txtFriendEmail_LostFocus);
    connect(txtFriendEmail, &PromptField::keyPress, this, &frmNagScreen2::txtFriendEmail_KeyPress);
    connect(txtMessage, &PromptField::gotFocus, this, &frmNagScreen2::txtMessage_GotFocus);
    connect(txtMessage, &PromptField::lostFocus, this, &frmNagScreen2::txtMessage_LostFocus);

    Form_Load();
}

void frmNagScreen2::Form_Load()
{
    Random::seedFromClock();
    const float r = Random::next();
    Label2->setText(SupportMessages::table(modHelp::webSiteName())[SupportMessages::supportMessageIndex(r)]);
    shrinkToFit(Label2);

    // Above every ordinary window, without taking activation from the one
    // that has it.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setAttribute(Qt::WA_ShowWithoutActivating);

    // Heard as the window arrives: a screen reader says the window's title,
    // then the focused Exit button with its description, the thanks.
    cmdClose->setAccessibleDescription(Label2->text());
}

void frmNagScreen2::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Each time it is shown, Exit has the focus: a show and hide in passing
    // (Back on the reading window) must not leave it elsewhere.
    cmdClose->setFocus();
}

// Closing the window in any way ends the program.
void frmNagScreen2::closeEvent(QCloseEvent *event)
{
    event->accept();
    Program::EndProgram();
}

void frmNagScreen2::Check1_Click()
{
    // The box is never left ticked: it acts as a button.
    modHelp::OpenHomePage();
}

void frmNagScreen2::cmdClose_Click() { Program::EndProgram(); }

void frmNagScreen2::lblGoToHome_Click() { modHelp::OpenCatalogPage(); }

void frmNagScreen2::cmdSubmit_Click()
{
    // A click has already moved the focus onto the button; its access key
    // has not. Move it now, so that a field being left puts its prompt back
    // before the form is read.
    cmdSubmit->setFocus(Qt::ShortcutFocusReason);

    const QString refusal = modTellAFriend::SubmitReferral(
        {txtName->text(), txtEmail->text(), txtMessage->text(), txtFriendName->text(), txtFriendEmail->text()});
    if (!refusal.isEmpty())
        Dialogs::critical(this, refusal);
}

void frmNagScreen2::txtName_GotFocus() { txtName->enter(); }
void frmNagScreen2::txtName_LostFocus() { txtName->leave(); }
void frmNagScreen2::txtEmail_GotFocus() { txtEmail->enter(); }
void frmNagScreen2::txtEmail_LostFocus() { txtEmail->leave(); }
void frmNagScreen2::txtEmail_KeyPress(int &KeyAscii) { refuseSpace(txtEmail, KeyAscii); }
void frmNagScreen2::txtFriendName_GotFocus() { txtFriendName->enter(); }
void frmNagScreen2::txtFriendName_LostFocus() { txtFriendName->leave(); }
void frmNagScreen2::txtFriendEmail_GotFocus() { txtFriendEmail->enter(); }
void frmNagScreen2::txtFriendEmail_LostFocus() { txtFriendEmail->leave(); }
void frmNagScreen2::txtFriendEmail_KeyPress(int &KeyAscii) { refuseSpace(txtFriendEmail, KeyAscii); }
void frmNagScreen2::txtMessage_GotFocus() { txtMessage->enter(); }
void frmNagScreen2::txtMessage_LostFocus() { txtMessage->leave(); }

void frmNagScreen2::refuseSpace(PromptField *field, int &KeyAscii)
{
    if (KeyAscii == ' ') {
        Dialogs::critical(this, QStringLiteral("Email Address Cannot Contain Space"));
        KeyAscii = 0;
        field->widget()->setFocus(Qt::OtherFocusReason);
    }
}
