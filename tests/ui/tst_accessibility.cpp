// SPDX-License-Identifier: MIT
// What a screen reader finds on each window, read through Qt's
// accessibility: one table per window of each control's name, role and
// press action, what that press does, and a sweep for controls left
// without a name.

#include "engine/modTessarion.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/DominoPictures.h"
#include "ui/frmAbout.h"
#include "web/modHelp.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace UiTest;

// Checks what a screen reader is told about the program's four windows through Qt's accessibility
// layer. Each per-window data function fills the five shared columns through columns() and row(),
// and the matching test shows the window through window() and hands it to checkControl(), which
// runs once per row. The UiSeams object is installed once for the whole run and reset after every
// test, so opened pages land in seams.openedUrls. The pause hook is emptied in init() so a reading
// appears without waiting. The macro lets QAccessible::Role serve as a QTest column type.
Q_DECLARE_METATYPE(QAccessible::Role)

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    // Installed once for the whole run, so the test home, URL opener and message-box answers stay
    // in place across every test function.
    void initTestCase() { seams.install(); }
    void init()
    {
        // An empty pause hook returns at once, so readingOf() gets a loaded reading window without
        // waiting on the program's pause.
        frmMain::setPauseForTests([](int) {});
    }
    void cleanup()
    {
        // The hook is cleared first. `about` is a QPointer, so it is null if the About box is
        // already gone, and deleting null does nothing. reset() then closes the program's windows,
        // and flushDeletes() lets their deferred deletions run, so the next test starts with none
        // left.
        frmMain::setPauseForTests({});
        delete about;
        seams.reset();
        flushDeletes();
    }
    void cleanupTestCase() { seams.uninstall(); }

    void mainWindow_data();
    // Runs once per row of mainWindow_data, each time with the main window shown.
    void mainWindow() { checkControl(window("main")); }
    void readingWindow_data();
    // window("display") draws the default reading 0-4, which is why readingWindow_data expects
    // "Blank", "Four" and the 0-4 meaning.
    void readingWindow() { checkControl(window("display")); }
    void aboutBox_data();
    void aboutBox() { checkControl(window("about")); }
    void closingWindow_data();
    void closingWindow() { checkControl(window("nag")); }

    void pressDrawsReading();
    void halfNames_data();
    void halfNames();
    void everyControlNamed_data();
    void everyControlNamed();
    void rolesTellTheTruth_data();
    void rolesTellTheTruth();
    void readingOnBack();
    void checkBoxOpensPage();

private:
    // The five columns that checkControl() fetches by name; all four per-window data functions
    // share them.
    static void columns();
    // One row: control, name, role, its action (press, or toggle for a
    // check box) if it has one, and the page that the action opens.
    static void row(const char *control, const QString &name, QAccessible::Role role, const QString &action = QString(),
                    const QString &opens = QString());
    // Makes the window named by windowNamed() and shows it; an About box it makes is left in
    // `about` for cleanup() to delete.
    QWidget *window(const QString &which);
    void checkControl(QWidget *window);

    UiSeams seams;
    QPointer<frmAbout> about;
};

void TestAccessibility::columns()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("opens");
}

void TestAccessibility::row(const char *control, const QString &name, QAccessible::Role role, const QString &action,
                            const QString &opens)
{
    // The row tag is the control's name, so a failing row names the control it was checking.
    QTest::newRow(control) << QString::fromLatin1(control) << name << role << action << opens;
}

QWidget *TestAccessibility::window(const QString &which)
{
    // With no pair given, windowNamed() draws the reading 0-4 for "display".
    QWidget *w = windowNamed(which, about);
    w->show();
    return w;
}

void TestAccessibility::checkControl(QWidget *window)
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, action);
    QFETCH(QString, opens);

    // control() takes a const char*, so the fetched QString is turned back into Latin-1.
    QWidget *c = UiTest::control(window, control.toLatin1().constData());
    QVERIFY(c);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(c);
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->role(), role);
    QAccessibleActionInterface *actions = iface->actionInterface();
    // A control with no action interface yields an empty list, so names.value(0) is empty and must
    // match an empty expected action.
    const QStringList names = actions ? actions->actionNames() : QStringList();
    // The control's own action comes first, before the focus action.
    QCOMPARE(names.value(0) == QAccessibleActionInterface::setFocusAction() ? QString() : names.value(0), action);
    // Only rows with a page to open fire the action. The page reaches openedUrls through the
    // seam's URL opener, and QTRY_COMPARE keeps running the event loop until it arrives.
    if (!opens.isEmpty()) {
        actions->doAction(action);
        QTRY_COMPARE(seams.openedUrls, QStringList{opens});
    }
}

namespace {
// The press action's name, looked up once and shared by every row that expects a press.
const QString press = QAccessibleActionInterface::pressAction();
}

void TestAccessibility::mainWindow_data()
{
    columns();
    // The host name comes from modHelp, so the expected text follows whatever host it reports;
    // spacing must match exactly for QCOMPARE.
    const QString banner = "The Most Popular Online Zenthar Discussion Board. Best Resource For Everything Zenthar. "
                           "Visit "
                           + modHelp::webHostName() + " Now";
    row("Label61", banner, QAccessible::Link, press, modHelp::homePageAddress());
    row("picProceed", "Draw a reading", QAccessible::Button, press);
    row("Label4", "Think about the Problem that is worrying you.", QAccessible::StaticText);
    row("Label5", "Take a Deep Breath and Calm Yourself.", QAccessible::StaticText);
    row("lblClickMessage", "Click on the above Image when you are ready", QAccessible::StaticText);
    row("pi", "Please Wait", QAccessible::StaticText);
    // Focused during the wait: a screen reader says its name as the wait
    // begins.
    row("picMessage", "Please Wait", QAccessible::Grouping);
    row("lblFullBrand",
        "Home Business Opportunity. Start your own Internet business and make money online. Get this software "
        "fully branded for your website. Click here for more details.",
        QAccessible::Link, press, modHelp::fullBrandPageAddress());
    row("lblCobrand",
        "Co-brand this software for your site.  Increase loyalty and traffic to your site. Put your site's name &  "
        "link here. See \"Help\" for details.Click Here for more info on co-branding.",
        QAccessible::Link, press, modHelp::coBrandPageAddress());
}

void TestAccessibility::readingWindow_data()
{
    columns();
    // The meaning of the default pair 0-4. A failed QVERIFY here stops the data function before
    // any row is added.
    const std::string_view *meaning = modTessarion::findMeaning("0-4");
    QVERIFY(meaning);
    row("picDominoOne", "Blank", QAccessible::Graphic);
    row("picDominoTwo", "Four", QAccessible::Graphic);
    row("Label2", "Your Domino For Today ", QAccessible::StaticText);
    row("lblDominoNumber", "Blank-4", QAccessible::StaticText);
    // The string_view is built with its explicit size because it need not end in a null character.
    row("lblDominoMassage", QString::fromUtf8(meaning->data(), qsizetype(meaning->size())), QAccessible::StaticText);
    row("cmdOK", "Back", QAccessible::Button, press);
    row("cmdExit", "Exit", QAccessible::Button, press);
    row("lblCobrand",
        "Co-brand this software for your site.  Increase loyalty and traffic to your site. Put your site's name &  "
        "link here. See \"Help\" for details.Click Here for more info on co-branding.",
        QAccessible::Link, press, modHelp::coBrandPageAddress());
    row("Label61",
        "The Most Popular Online Zenthar Discussion Board. Best Resource For Everything Zenthar. Visit "
            + modHelp::webHostName() + " Now",
        QAccessible::Link, press, modHelp::homePageAddress());
}

void TestAccessibility::aboutBox_data()
{
    columns();
    row("cmdOK", "OK", QAccessible::Button, press);
    row("picIcon", "VX Tessarion", QAccessible::Graphic);
    row("Label2", "VX Tessarion v1.25", QAccessible::StaticText);
    row("lblCoBrand", "Click here for more details", QAccessible::Link, press, modHelp::fullBrandPageAddress());
    row("lblHomePage", "Click here to visit " + modHelp::webBaseUrl(), QAccessible::Link, press,
        modHelp::homePageAddress());
}

void TestAccessibility::closingWindow_data()
{
    columns();
    // The "nag" window: rows for its picture, captions, referral fields and links.
    row("Picture1", "VX Tessarion", QAccessible::Graphic);
    row("Label1", "VX Tessarion v1.25", QAccessible::StaticText);
    // It opens a page, and says so: a link, not a check box.
    row("Check1", "Click Here To Visit " + modHelp::webHostName() + " Now", QAccessible::Link, press,
        modHelp::homePageAddress());
    row("cmdClose", "Exit", QAccessible::Button, press);
    row("txtName", "Your Name", QAccessible::EditableText);
    row("txtEmail", "Your Email Address", QAccessible::EditableText);
    row("txtFriendName", "Friend's Name", QAccessible::EditableText);
    row("txtFriendEmail", "Friend's Email Address", QAccessible::EditableText);
    row("txtMessage", "Your Message", QAccessible::EditableText);
    row("cmdSubmit", "Refer A Friend Now", QAccessible::Button, press);
    row("lblGoToHome", "Click Here To Visit Rivediz Avizorova", QAccessible::Link, press,
        modHelp::catalogPageAddress());
    // The blue frames: groupings named by their captions.
    row("Frame1", "Refer A Friend", QAccessible::Grouping);
    row("Frame2", "Download Rivediz Avizorova", QAccessible::Grouping);
}

// The picture's press action draws a reading as a click does, once the
// screen reader's call has returned; the caption below describes it.
void TestAccessibility::pressDrawsReading()
{
    // These are the same steps as readingOf(), except that the draw is started through the
    // accessible press action instead of a mouse click.
    frmMain *main = Program::mainForm();
    main->show();
    Program::nagForm()->hide();
    QAccessibleInterface *picture = QAccessible::queryAccessibleInterface(control(main, "picProceed"));
    QCOMPARE(picture->text(QAccessible::Description), QStringLiteral("Click on the above Image when you are ready"));
    QVERIFY(picture->state().focusable);

    // valueForHalf(3) is 3.5/7 = 0.5 and valueForHalf(5) is 5.5/7 ≈ 0.786, which give halves 3 and
    // 5, hence the expected "3-5".
    UiSeams::feedRandom({valueForHalf(3), valueForHalf(5)});
    picture->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(!Program::loadedDisplay()); // not inside the call
    // QTRY_VERIFY keeps running the event loop until the reading window has been loaded and shown.
    QTRY_VERIFY(visible(Program::loadedDisplay()));
    QCOMPARE(control<QLabel>(Program::loadedDisplay(), "lblDominoNumber")->text(), QStringLiteral("3-5"));
    // Once the reading shows, the main window has been hidden.
    QVERIFY(!main->isVisible());
}

void TestAccessibility::halfNames_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("secondName");
    // Across the four rows every half from 0 to 6 appears, and 0 appears in both positions.
    QTest::newRow("0-1") << 0 << 1 << "Blank"
                         << "One";
    QTest::newRow("2-3") << 2 << 3 << "Two"
                         << "Three";
    QTest::newRow("4-5") << 4 << 5 << "Four"
                         << "Five";
    QTest::newRow("6-0") << 6 << 0 << "Six"
                         << "Blank";
}

void TestAccessibility::halfNames()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QString, firstName);
    QFETCH(QString, secondName);
    // The window is only loaded, not shown; the accessible names of the halves are read all the
    // same.
    frmDisplay *display = readingOf(first, second);
    const auto name = [display](const char *half) {
        return QAccessible::queryAccessibleInterface(control(display, half))->text(QAccessible::Name);
    };
    QCOMPARE(name("picDominoOne"), firstName);
    QCOMPARE(name("picDominoTwo"), secondName);
}

void TestAccessibility::everyControlNamed_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("main") << "main";
    QTest::newRow("reading") << "display";
    QTest::newRow("About") << "about";
    QTest::newRow("closing") << "nag";
}

// Whatever a person can reach or press, and every picture, has a name.
void TestAccessibility::everyControlNamed()
{
    QFETCH(QString, window);
    QWidget *w = this->window(window);
    QStringList unnamed;
    for (QWidget *c : w->findChildren<QWidget *>()) {
        const auto *label = qobject_cast<QLabel *>(c);
        // `&` binds tighter than `||`. A control counts as usable if it takes tab focus or is a
        // button, a line edit or a plain text edit. A picture is a label with a non-null pixmap.
        const bool usable = c->focusPolicy() & Qt::TabFocus || qobject_cast<QAbstractButton *>(c)
                            || qobject_cast<QLineEdit *>(c) || qobject_cast<QPlainTextEdit *>(c);
        const bool picture = label && !label->pixmap().isNull();
        // isVisibleTo(w) asks about visibility within the window itself, so controls the window
        // currently keeps hidden are not required to have a name.
        if ((!usable && !picture) || !c->isVisibleTo(w))
            continue;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(c);
        // A name made only of whitespace counts as no name; offenders are listed by object name in
        // the failure message.
        if (!iface || iface->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << c->objectName();
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
}

// The same four windows as everyControlNamed.
void TestAccessibility::rolesTellTheTruth_data() { everyControlNamed_data(); }

// AT-SPI calls QAccessible::Border "frame", the role of a top-level window:
// no control inside a window may have it, nor the window's own role. Every
// window is a window (or a dialog), never a "filler" (QAccessible::Client).
void TestAccessibility::rolesTellTheTruth()
{
    QFETCH(QString, window);
    QWidget *w = this->window(window);
    const QAccessible::Role own = QAccessible::queryAccessibleInterface(w)->role();
    // The About box must report Dialog and the other three Window; a failure prints the role's
    // number.
    QVERIFY2(own == (window == QLatin1String("about") ? QAccessible::Dialog : QAccessible::Window),
             qPrintable(QString::number(own)));
    QStringList wrong;
    for (QWidget *c : w->findChildren<QWidget *>()) {
        // Child top-level windows are skipped, since Window or Dialog is their proper role.
        if (c->isWindow())
            continue;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(c);
        if (!iface)
            continue;
        const QAccessible::Role role = iface->role();
        if (role == QAccessible::Border || role == QAccessible::Window || role == QAccessible::Dialog)
            wrong << c->objectName() + QLatin1Char('/') + QLatin1String(c->metaObject()->className());
        // A plain frame groups controls.
        if (QLatin1String(c->metaObject()->className()) == QLatin1String("QFrame") && role != QAccessible::Grouping)
            wrong << c->objectName() + QStringLiteral(" (a frame that is no grouping)");
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
}

// The reading is heard with the focused Back as the window opens: it is
// Back's description, and follows each new reading.
void TestAccessibility::readingOnBack()
{
    const std::string_view *meaning = modTessarion::findMeaning("0-4");
    QVERIFY(meaning);
    // showActive() returns null when the window never became active, so the QVERIFY stops the test
    // before any dereference.
    frmDisplay *display = showActive(readingOf(0, 4));
    QVERIFY(display);
    QAccessibleInterface *back = QAccessible::queryAccessibleInterface(control(display, "cmdOK"));
    QCOMPARE(back->text(QAccessible::Name), QStringLiteral("Back"));
    QCOMPARE(back->text(QAccessible::Description),
             QStringLiteral("Your Domino For Today: Blank-4. ")
                 + QString::fromUtf8(meaning->data(), qsizetype(meaning->size())));
    QCOMPARE(QApplication::focusWidget(), control(display, "cmdOK"));
    // A reading set directly, with no draw. Back's description must follow it in the form "Your
    // Domino For Today: <pair>. <meaning>". In these tests a blank half reads "Blank" while 6-6
    // keeps its digits.
    display->showReading({6, 6, QStringLiteral("All is well.")}, DominoPictures());
    QCOMPARE(back->text(QAccessible::Description), QStringLiteral("Your Domino For Today: 6-6. All is well."));
    // The pair and meaning themselves stay in the window for review.
    QAccessibleInterface *centre =
        QAccessible::queryAccessibleInterface(control(display, "lblDominoNumber")->parentWidget());
    QCOMPARE(centre->role(), QAccessible::Grouping);
    QCOMPARE(centre->text(QAccessible::Name), QStringLiteral("Your Domino For Today"));
}

// The closing window's "Click Here To Visit" is no check box: pressed, it
// opens the home page and is never checked.
void TestAccessibility::checkBoxOpensPage()
{
    QWidget *nag = window("nag");
    auto *check = control<QPushButton>(nag, "Check1");
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(check);
    // The control must not be checkable, checked or offer a toggle action, yet it must be
    // focusable, so a screen reader never announces it as a check box.
    QVERIFY(!iface->state().checkable);
    QVERIFY(!iface->state().checked);
    QVERIFY(iface->state().focusable);
    QVERIFY(!iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    iface->actionInterface()->doAction(press);
    QTRY_COMPARE(seams.openedUrls, QStringList{modHelp::homePageAddress()});
    // Pressing it only opens the page; it never leaves the button checked.
    QVERIFY(!check->isChecked());
}

// QTEST_MAIN creates the application object the widgets need, then runs every private slot in
// declaration order.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
