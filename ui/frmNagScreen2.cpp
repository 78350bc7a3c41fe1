#include "frmNagScreen2.h"

#include "Dialogs.h"
#include "Program.h"
#include "PromptField.h"
#include "Random.h"
#include "SupportMessages.h"
#include "Twips.h"
#include "Widgets.h"
#include "modHelp.h"
#include "modTellAFriend.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextBlock>

#include <limits>

namespace {

const QColor Navy(0, 0, 128);
const QColor LinkYellow(255, 255, 0);
const QColor CaptionBlue(0, 0, 192);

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
        Widgets::setBackground(this, Navy);
        m_title =
            Widgets::label(this, name + QLatin1String("Title"), title, QRect(), Qt::white, Widgets::font(9.75, true));
        Widgets::setBackground(m_title, Navy);
        m_title->adjustSize();
        m_title->move(6, 0);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QFrame::paintEvent(event);
        QPainter painter(this);
        const QRect box = rect().adjusted(0, m_title->height() / 2, -2, -2);
        painter.setPen(QColor(128, 128, 128));
        painter.drawRect(box);
        painter.setPen(Qt::white);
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

QLineEdit *promptLine(QWidget *parent, const QString &name, const QString &prompt, const QRect &geometry)
{
    auto *field = new QLineEdit(prompt, parent);
    field->setObjectName(name);
    field->setGeometry(geometry);
    // The program sets no limit on what the user may type or paste.
    field->setMaxLength(std::numeric_limits<int>::max());
    return field;
}

} // namespace

frmNagScreen2::frmNagScreen2(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmNagScreen2"));
    setAttribute(Qt::WA_DeleteOnClose);
    Widgets::setUpWindow(this, 11115, 4725);
    Widgets::setBackground(this, Qt::white);
    // Controls without a font of their own use the form's default font.
    setFont(Widgets::font(8.25, false, false, Widgets::MsSansSerif));

    const QRect iconBox = twipsRect(360, 120, 540, 540);
    Picture1 = Widgets::picture(this, QStringLiteral("Picture1"), iconBox, Widgets::appIcon().pixmap(iconBox.size()));

    Label1 = Widgets::label(this, QStringLiteral("Label1"), Widgets::WindowCaption, twipsRect(1080, 240, 3990, 435),
                            Qt::black, Widgets::font(18, false, false, Widgets::MsSansSerif));

    const std::array<QString, 4> messages = SupportMessages::table(modHelp::webSiteName());
    Label2 = Widgets::label(this, QStringLiteral("Label2"), messages[1], twipsRect(120, 840, 6975, 1095), Qt::black,
                            Widgets::font(9.75, true), Widgets::TextFlow::WrapLeft);

    Check1 = Widgets::button(this, QStringLiteral("Check1"),
                             QStringLiteral("Click Here To Visit ") + modHelp::webHostName() + QStringLiteral(" Now"),
                             twipsRect(30, 2040, 7185, 555), Widgets::font(14.25), CaptionBlue);
    Check1->setCheckable(true);
    Check1->setCursor(Qt::PointingHandCursor);
    shrinkToFit(Check1);

    cmdClose =
        Widgets::button(this, QStringLiteral("cmdClose"), QStringLiteral("E&xit"), twipsRect(6000, 2760, 1245, 375));

    auto *referFrame = new NavyFrame(this, QStringLiteral("Frame1"), QStringLiteral("Refer A Friend"),
                                     twipsRect(120, 3240, 7065, 1455));
    txtName =
        promptLine(referFrame, QStringLiteral("txtName"), modTellAFriend::NamePrompt, twipsRect(85, 360, 3375, 285));
    txtEmail = promptLine(referFrame, QStringLiteral("txtEmail"), modTellAFriend::EmailPrompt,
                          twipsRect(3600, 360, 3375, 285));
    txtFriendName = promptLine(referFrame, QStringLiteral("txtFriendName"), modTellAFriend::FriendNamePrompt,
                               twipsRect(85, 720, 3375, 285));
    txtFriendEmail = promptLine(referFrame, QStringLiteral("txtFriendEmail"), modTellAFriend::FriendEmailPrompt,
                                twipsRect(3600, 720, 3375, 285));
    cmdSubmit = Widgets::button(referFrame, QStringLiteral("cmdSubmit"), QStringLiteral("Refer A Friend &Now"),
                                twipsRect(1920, 1080, 3375, 285), Widgets::font(8.25, true));

    // The message field lies beyond the frame's edge: never seen, but still
    // in the tab chain, and its initial text goes out with every request.
    txtMessage = new QPlainTextEdit(referFrame);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setGeometry(twipsRect(4800, 3600, 1815, 495));
    txtMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtMessage->setTabChangesFocus(true);
    setFieldText(txtMessage, modTellAFriend::MessagePrompt + QStringLiteral("\r\n"));

    auto *catalogueFrame = new NavyFrame(this, QStringLiteral("Frame2"), QStringLiteral("Download Rivediz Avizorova"),
                                         twipsRect(7320, 120, 3735, 4575));
    Label3 = Widgets::label(catalogueFrame, QStringLiteral("Label3"), catalogueParagraph(),
                            twipsRect(120, 360, 3495, 3855), Qt::white, Widgets::font(9), Widgets::TextFlow::WrapLeft);
    shrinkToFit(Label3);
    lblGoToHome = Widgets::link(catalogueFrame, QStringLiteral("lblGoToHome"),
                                QStringLiteral("Click Here To Visit Rivediz Avizorova"), twipsRect(75, 4250, 3585, 210),
                                LinkYellow, Widgets::font(9, true, true));
    shrinkToFit(lblGoToHome);

    QWidget::setTabOrder(cmdClose, Check1);
    QWidget::setTabOrder(Check1, txtName);
    QWidget::setTabOrder(txtName, cmdSubmit);
    QWidget::setTabOrder(cmdSubmit, txtEmail);
    QWidget::setTabOrder(txtEmail, txtFriendEmail);
    QWidget::setTabOrder(txtFriendEmail, txtFriendName);
    QWidget::setTabOrder(txtFriendName, txtMessage);

    // Every control in the tab chain reports its focus changes, so that the
    // window knows which control holds the focus.
    for (QWidget *control : std::initializer_list<QWidget *>{cmdClose, Check1, txtName, cmdSubmit, txtEmail,
                                                             txtFriendEmail, txtFriendName, txtMessage})
        control->installEventFilter(this);

    connect(Check1, &QPushButton::clicked, this, &frmNagScreen2::Check1_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmNagScreen2::cmdClose_Click);
    connect(cmdSubmit, &QPushButton::clicked, this, &frmNagScreen2::cmdSubmit_Click);
    connect(lblGoToHome, &ClickLabel::clicked, this, &frmNagScreen2::lblGoToHome_Click);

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
    // A click ticks the box; clearing it again makes it act as a button.
    if (Check1->isChecked()) {
        Check1->setChecked(false);
        modHelp::OpenHomePage();
    }
}

void frmNagScreen2::cmdClose_Click() { Program::EndProgram(); }

void frmNagScreen2::lblGoToHome_Click() { modHelp::OpenCatalogPage(); }

void frmNagScreen2::cmdSubmit_Click()
{
    // A click has already moved the focus onto the button; its access key
    // has not. Move it now, so that a field being left puts its prompt back
    // before the form is read.
    cmdSubmit->setFocus(Qt::ShortcutFocusReason);

    using namespace modTellAFriend;
    ReferrerName = trimSpaces(fieldText(txtName));
    ReferrerEmail = trimSpaces(fieldText(txtEmail));
    ReferralMessage = trimSpaces(fieldText(txtMessage));
    FriendName = trimSpaces(fieldText(txtFriendName));
    FriendEmail = trimSpaces(fieldText(txtFriendEmail));

    QString refusal = checkEmailAddresses(fieldText(txtEmail), fieldText(txtFriendEmail));
    if (refusal.isEmpty())
        refusal = SendReferral();
    if (!refusal.isEmpty())
        Dialogs::critical(this, refusal);
}

void frmNagScreen2::txtName_GotFocus() { enterField(txtName, modTellAFriend::NamePrompt); }
void frmNagScreen2::txtName_LostFocus() { leaveField(txtName, modTellAFriend::NamePrompt); }
void frmNagScreen2::txtEmail_GotFocus() { enterField(txtEmail, modTellAFriend::EmailPrompt); }
void frmNagScreen2::txtEmail_LostFocus() { leaveField(txtEmail, modTellAFriend::EmailPrompt); }
void frmNagScreen2::txtEmail_KeyPress(int &KeyAscii) { refuseSpace(txtEmail, KeyAscii); }
void frmNagScreen2::txtFriendName_GotFocus() { enterField(txtFriendName, modTellAFriend::FriendNamePrompt); }
void frmNagScreen2::txtFriendName_LostFocus() { leaveField(txtFriendName, modTellAFriend::FriendNamePrompt); }
void frmNagScreen2::txtFriendEmail_GotFocus() { enterField(txtFriendEmail, modTellAFriend::FriendEmailPrompt); }
void frmNagScreen2::txtFriendEmail_LostFocus() { leaveField(txtFriendEmail, modTellAFriend::FriendEmailPrompt); }
void frmNagScreen2::txtFriendEmail_KeyPress(int &KeyAscii) { refuseSpace(txtFriendEmail, KeyAscii); }
void frmNagScreen2::txtMessage_GotFocus() { enterField(txtMessage, modTellAFriend::MessagePrompt); }
void frmNagScreen2::txtMessage_LostFocus() { leaveField(txtMessage, modTellAFriend::MessagePrompt); }

void frmNagScreen2::enterField(QWidget *field, const QString &prompt)
{
    const QString text = fieldText(field);
    const QString entered = PromptField::onEnter(text, prompt);
    if (entered != text)
        setFieldText(field, entered);
}

void frmNagScreen2::leaveField(QWidget *field, const QString &prompt)
{
    const QString text = fieldText(field);
    const QString left = PromptField::onLeave(text, prompt);
    if (left != text)
        setFieldText(field, left);
}

void frmNagScreen2::refuseSpace(QLineEdit *field, int &KeyAscii)
{
    if (KeyAscii == ' ') {
        Dialogs::critical(this, QStringLiteral("Email Address Cannot Contain Space"));
        KeyAscii = 0;
        field->setFocus(Qt::OtherFocusReason);
    }
}

QString frmNagScreen2::fieldText(const QWidget *field) const
{
    if (field == txtMessage) {
        QStringList blocks;
        for (QTextBlock block = txtMessage->document()->begin(); block.isValid(); block = block.next())
            blocks << block.text();
        return PromptField::fromEditorBlocks(blocks);
    }
    return static_cast<const QLineEdit *>(field)->text();
}

void frmNagScreen2::setFieldText(QWidget *field, const QString &text)
{
    if (field == txtMessage)
        txtMessage->setPlainText(PromptField::toEditorText(text));
    else
        static_cast<QLineEdit *>(field)->setText(text);
}

const frmNagScreen2::FieldHandlers *frmNagScreen2::handlersFor(const QObject *control) const
{
    static const FieldHandlers none{};
    static const FieldHandlers name{&frmNagScreen2::txtName_GotFocus, &frmNagScreen2::txtName_LostFocus, nullptr};
    static const FieldHandlers email{&frmNagScreen2::txtEmail_GotFocus, &frmNagScreen2::txtEmail_LostFocus,
                                     &frmNagScreen2::txtEmail_KeyPress};
    static const FieldHandlers friendName{&frmNagScreen2::txtFriendName_GotFocus,
                                          &frmNagScreen2::txtFriendName_LostFocus, nullptr};
    static const FieldHandlers friendEmail{&frmNagScreen2::txtFriendEmail_GotFocus,
                                           &frmNagScreen2::txtFriendEmail_LostFocus,
                                           &frmNagScreen2::txtFriendEmail_KeyPress};
    static const FieldHandlers message{&frmNagScreen2::txtMessage_GotFocus, &frmNagScreen2::txtMessage_LostFocus,
                                       nullptr};
    if (control == txtName)
        return &name;
    if (control == txtEmail)
        return &email;
    if (control == txtFriendName)
        return &friendName;
    if (control == txtFriendEmail)
        return &friendEmail;
    if (control == txtMessage)
        return &message;
    return &none;
}

void frmNagScreen2::focusArrived(QWidget *control)
{
    // The window getting the activation back, with the focus on the control
    // that had it, is no move.
    if (control == m_focusControl)
        return;
    // A click on another control while the window was inactive moves the
    // focus as the window is activated: the control left behind is left now.
    QWidget *previous = m_focusControl;
    m_focusControl = control;
    if (previous) {
        if (const auto lostFocus = handlersFor(previous)->lostFocus)
            (this->*lostFocus)();
    }
    if (const auto gotFocus = handlersFor(control)->gotFocus)
        (this->*gotFocus)();
}

void frmNagScreen2::focusLeft(QWidget *control)
{
    if (control != m_focusControl)
        return;
    m_focusControl = nullptr;
    if (const auto lostFocus = handlersFor(control)->lostFocus)
        (this->*lostFocus)();
}

bool frmNagScreen2::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        focusArrived(static_cast<QWidget *>(watched));
        break;
    case QEvent::FocusOut: {
        // A message box, another program or a context menu taking the focus
        // for a while does not leave the control: the focus comes back to it.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            focusLeft(static_cast<QWidget *>(watched));
        break;
    }
    case QEvent::KeyPress:
    case QEvent::InputMethod: {
        const auto keyPress = handlersFor(watched)->keyPress;
        if (!keyPress)
            break;
        // A typed character, whether from the keyboard or committed by an
        // input method; pasted text never passes here.
        QString typed;
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
                typed = key->text();
        } else {
            typed = static_cast<QInputMethodEvent *>(event)->commitString();
        }
        if (typed.size() != 1)
            break;
        int KeyAscii = typed.at(0).unicode();
        (this->*keyPress)(KeyAscii);
        if (KeyAscii == 0)
            return true;
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
