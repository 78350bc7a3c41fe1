// SPDX-License-Identifier: MIT
// What the main window, the reading window and the About box show and
// which page each of their links and menu entries opens.

#include "tests/ui/UiTestSupport.h"
#include "ui/frmAbout.h"
#include "web/modHelp.h"

#include <QAbstractButton>
#include <QMenu>
#include <QPointer>
#include <QtTest>

#include <memory>

using namespace UiTest;

// Checks three windows (main, reading and About): the caption each control or menu entry shows,
// and the address that each link or menu entry passes to the seams when clicked or triggered.
class TestFormLinks : public QObject
{
    Q_OBJECT

private slots:
    // The seams stay installed for the whole run; cleanupTestCase uninstalls them after the last
    // row.
    void initTestCase() { seams.install(); }
    void init()
    {
        // The main window's pause is replaced with a function that does nothing; cleanup passes an
        // empty function to undo this.
        frmMain::setPauseForTests([](int) {});
    }
    // Runs after every row, so each row starts from freshly made windows; links() expects
    // seams.openedUrls to hold only the address of its own click.
    void cleanup()
    {
        frmMain::setPauseForTests({});
        // about is a QPointer, so it reads null if the box is already gone, and deleting null does
        // nothing.
        delete about;
        seams.reset();
        flushDeletes();
    }
    void cleanupTestCase() { seams.uninstall(); }

    void links_data();
    void links();
    void makeMoneyCannotBeChosen_data();
    void makeMoneyCannotBeChosen();
    void captions_data();
    void captions();

private:
    // Shared by all three tests: finds the window by its test name ("main", "display" or "about")
    // and shows it before any control is looked up.
    QWidget *window(const QString &which);

    UiSeams seams;
    QPointer<frmAbout> about;
};

QWidget *TestFormLinks::window(const QString &which)
{
    QWidget *w = windowNamed(which, about);
    w->show();
    return w;
}

void TestFormLinks::links_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("address");

    // Links that the main and reading windows both have; each pairs a label or action name with
    // the address it must open.
    const struct
    {
        const char *control;
        QString address;
    } shared[] = {
        {"Label61", modHelp::homePageAddress()},           {"lblCobrand", modHelp::coBrandPageAddress()},
        {"lblFullBrand", modHelp::fullBrandPageAddress()}, {"mnuOnline", modHelp::helpPageAddress()},
        {"mnuVisit", modHelp::homePageAddress()},          {"mnuUpdate", modHelp::downloadPageAddress()},
        {"mnuDonate", modHelp::donatePageAddress()},
    };
    // Each of the 7 entries is added once per window, giving 14 rows with names such as "main
    // Label61" or "display mnuDonate".
    for (const char *w : {"main", "display"}) {
        for (const auto &row : shared)
            QTest::addRow("%s %s", w, row.control) << w << row.control << row.address;
    }
    QTest::newRow("about lblHomePage") << "about"
                                       << "lblHomePage" << modHelp::homePageAddress();
    // The About box's lblCoBrand opens the full-brand page, while the lblCobrand of the other two
    // windows opens the co-brand page.
    QTest::newRow("about lblCoBrand") << "about"
                                      << "lblCoBrand" << modHelp::fullBrandPageAddress();
}

void TestFormLinks::links()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, address);

    // this-> is needed because the fetched QString named window hides the member function of the
    // same name.
    QWidget *w = this->window(window);
    const QByteArray name = control.toLatin1();
    // A name is looked up as an action first; only a name with no action is treated as a clickable
    // widget, which must also show the pointing-hand cursor.
    if (QAction *entry = action(w, name.constData())) {
        // QAction::trigger does nothing on a disabled action, so the action is checked first;
        // otherwise the failure would only show up as an empty openedUrls.
        QVERIFY(entry->isEnabled());
        entry->trigger();
    } else {
        QWidget *link = UiTest::control(w, name.constData());
        QVERIFY(link);
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(link, Qt::LeftButton);
    }
    // Exactly one address is allowed: a click that opens nothing, opens the page twice or opens a
    // second page fails here.
    QCOMPARE(seams.openedUrls, QStringList{address});
    QVERIFY(w->isVisible()); // the link leaves the window open
}

void TestFormLinks::makeMoneyCannotBeChosen_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("main") << "main";
    QTest::newRow("display") << "display";
}

void TestFormLinks::makeMoneyCannotBeChosen()
{
    QFETCH(QString, window);
    // The same action name exists in both windows, and both rows expect the same result.
    QAction *mkmoney = action(this->window(window), "mkmoney");
    QVERIFY(mkmoney->isVisible());
    // The entry stays visible but disabled, and triggering a disabled action does nothing, so no
    // address may be opened.
    QVERIFY(!mkmoney->isEnabled());
    mkmoney->trigger();
    QVERIFY(seams.openedUrls.isEmpty());

    // Its command is still the full-branding page.
    mkmoney->setEnabled(true);
    // Once enabled, triggering it shows that its handler is still connected and opens the
    // full-brand page.
    mkmoney->trigger();
    QCOMPARE(seams.openedUrls, QStringList{modHelp::fullBrandPageAddress()});
}

void TestFormLinks::captions_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("caption");

    // The banner is built around modHelp::webHostName(), so the expected text follows whatever
    // host name modHelp returns.
    const QString banner = "The Most Popular Online Zenthar Discussion Board. Best Resource For Everything Zenthar. "
                           "Visit "
                           + modHelp::webHostName() + " Now";
    // Captions are compared character for character, so every space and punctuation mark here must
    // match the control's text exactly.
    const QString coBrand = "Co-brand this software for your site.  Increase loyalty and traffic to your site. Put "
                            "your site's name &  link here. See \"Help\" for details.Click Here for more info on "
                            "co-branding.";
    const QString fullBrand = "Home Business Opportunity. Start your own Internet business and make money online. "
                              "Get this software fully branded for your website. Click here for more details.";

    QTest::newRow("main Label61") << "main"
                                  << "Label61" << banner;
    QTest::newRow("main lblCobrand") << "main"
                                     << "lblCobrand" << coBrand;
    QTest::newRow("main lblFullBrand") << "main"
                                       << "lblFullBrand" << fullBrand;
    QTest::newRow("main Label4") << "main"
                                 << "Label4"
                                 << "Think about the Problem that is worrying you.";
    QTest::newRow("main Label5") << "main"
                                 << "Label5"
                                 << "Take a Deep Breath and Calm Yourself.";
    QTest::newRow("main lblClickMessage") << "main"
                                          << "lblClickMessage"
                                          << "Click on the above Image when you are ready";
    QTest::newRow("main pi") << "main"
                             << "pi"
                             << "Please Wait";
    // In Qt an & marks the mnemonic and is part of the text, so "&File" shows as File with F as
    // its shortcut key.
    QTest::newRow("main mnuFile") << "main"
                                  << "mnuFile"
                                  << "&File";
    QTest::newRow("main mnuExit") << "main"
                                  << "mnuExit"
                                  << "E&xit";
    QTest::newRow("main mnuHelp") << "main"
                                  << "mnuHelp"
                                  << "&Help";
    QTest::newRow("main mnuOnline") << "main"
                                    << "mnuOnline"
                                    << "&Online Help";
    QTest::newRow("main mnuVisit") << "main"
                                   << "mnuVisit"
                                   << "&Visit Us Online";
    QTest::newRow("main mnuUpdate") << "main"
                                    << "mnuUpdate"
                                    << "Check for Software &Update";
    QTest::newRow("main mnuAbout") << "main"
                                   << "mnuAbout"
                                   << "&About Software";
    QTest::newRow("main mnuDonate") << "main"
                                    << "mnuDonate"
                                    << "&Donate";
    QTest::newRow("main mkmoney") << "main"
                                  << "mkmoney"
                                  << "Make Money &Online";

    QTest::newRow("display Label61") << "display"
                                     << "Label61" << banner;
    QTest::newRow("display lblCobrand") << "display"
                                        << "lblCobrand" << coBrand;
    QTest::newRow("display lblFullBrand") << "display"
                                          << "lblFullBrand" << fullBrand;
    // The trailing space is part of the label's text.
    QTest::newRow("display Label2") << "display"
                                    << "Label2"
                                    << "Your Domino For Today ";
    QTest::newRow("display cmdOK") << "display"
                                   << "cmdOK"
                                   << "&Back";
    QTest::newRow("display cmdExit") << "display"
                                     << "cmdExit"
                                     << "&Exit";
    QTest::newRow("display mnuFileBack") << "display"
                                         << "mnuFileBack"
                                         << "&Back";
    QTest::newRow("display mnuExit") << "display"
                                     << "mnuExit"
                                     << "E&xit";
    // The reading window puts the mnemonic on C, while the main window's entry puts it on U.
    QTest::newRow("display mnuUpdate") << "display"
                                       << "mnuUpdate"
                                       << "&Check for Software Update";
    QTest::newRow("display mkmoney") << "display"
                                     << "mkmoney"
                                     << "Make Money &Online";

    QTest::newRow("about Label2") << "about"
                                  << "Label2"
                                  << "VX Tessarion v1.25";
    QTest::newRow("about Label3") << "about"
                                  << "Label3"
                                  << "Home Business Opportunity. Start your own Internet business and make money "
                                     "online. Get this software fully branded for your website.";
    QTest::newRow("about lblCoBrand") << "about"
                                      << "lblCoBrand"
                                      << "Click here for more details";
    // Built from modHelp::webBaseUrl(), so the expected text follows the address modHelp returns.
    QTest::newRow("about lblHomePage") << "about"
                                       << "lblHomePage"
                                       << "Click here to visit " + modHelp::webBaseUrl();
    QTest::newRow("about cmdOK") << "about"
                                 << "cmdOK"
                                 << "&OK";
}

void TestFormLinks::captions()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, caption);

    QWidget *w = this->window(window);
    const QByteArray name = control.toLatin1();
    QString shown;
    // Lookups run in order (action, then menu title, label text, button text), and the first match
    // wins; a name used by both an action and a widget is read from the action.
    if (QAction *entry = action(w, name.constData()))
        shown = entry->text();
    else if (auto *menu = UiTest::control<QMenu>(w, name.constData()))
        shown = menu->title();
    else if (auto *label = UiTest::control<QLabel>(w, name.constData()))
        shown = label->text();
    else if (auto *button = UiTest::control<QAbstractButton>(w, name.constData()))
        shown = button->text();
    else
        QFAIL("no such control");
    // QFAIL returns from the test, so this comparison never runs on an empty string after a failed
    // lookup.
    QCOMPARE(shown, caption);
}

// QTEST_MAIN supplies main() and runs every private slot; the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestFormLinks)
#include "tst_formLinks.moc"
