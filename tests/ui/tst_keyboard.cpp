// SPDX-License-Identifier: MIT
// The windows by keyboard alone: where Tab goes, Enter and Space on the
// picture and on every link, the focus frame, and the picture taking the
// focus again after Back.

#include "tests/ui/UiTestSupport.h"
#include "ui/Widgets.h"
#include "ui/frmAbout.h"
#include "web/modHelp.h"

#include <QApplication>
#include <QPointer>
#include <QtTest>

using namespace UiTest;

class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { seams.install(); }
    void init()
    {
        frmMain::setPauseForTests([this](int) { focusDuringPause = QApplication::focusWidget(); });
    }
    void cleanup()
    {
        frmMain::setPauseForTests({});
        focusDuringPause = nullptr;
        delete about;
        seams.reset();
        flushDeletes();
    }
    void cleanupTestCase() { seams.uninstall(); }

    void tabChain_data();
    void tabChain();
    void linkByKey_data();
    void linkByKey();
    void pictureStartsReading_data();
    void pictureStartsReading();
    void focusFrame_data();
    void focusFrame();

private:
    // The window, shown and active.
    QWidget *window(const QString &which);

    UiSeams seams;
    QPointer<frmAbout> about;
    QPointer<QWidget> focusDuringPause;
};

QWidget *TestKeyboard::window(const QString &which) { return showActive(windowNamed(which, about, 1, 2)); }

void TestKeyboard::tabChain_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("chain"); // from the control focused as the window opens, once round

    // Only the offer link in front is reached: the one behind is never seen.
    QTest::newRow("main") << "main" << QStringList{"picProceed", "lblFullBrand", "Label61", "picProceed"};
    QTest::newRow("reading") << "display" << QStringList{"cmdOK", "cmdExit", "lblCobrand", "Label61", "cmdOK"};
    QTest::newRow("About") << "about" << QStringList{"cmdOK", "lblCoBrand", "lblHomePage", "cmdOK"};
}

void TestKeyboard::tabChain()
{
    QFETCH(QString, window);
    QFETCH(QStringList, chain);

    QVERIFY(this->window(window));
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (qsizetype i = 1; i < chain.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, chain);
}

void TestKeyboard::linkByKey_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("address");

    const struct
    {
        const char *window;
        const char *link;
        QString address;
    } links[] = {
        {"main", "Label61", modHelp::homePageAddress()},
        {"main", "lblFullBrand", modHelp::fullBrandPageAddress()},
        {"display", "Label61", modHelp::homePageAddress()},
        {"display", "lblCobrand", modHelp::coBrandPageAddress()},
        {"about", "lblHomePage", modHelp::homePageAddress()},
        {"about", "lblCoBrand", modHelp::fullBrandPageAddress()},
        {"nag", "lblGoToHome", modHelp::catalogPageAddress()},
    };
    for (const auto &row : links) {
        for (const auto &[key, keyName] : {std::pair{Qt::Key_Return, "Return"}, std::pair{Qt::Key_Enter, "Enter"},
                                           std::pair{Qt::Key_Space, "Space"}})
            QTest::addRow("%s %s %s", row.window, row.link, keyName)
                << row.window << row.link << int(key) << row.address;
    }
}

void TestKeyboard::linkByKey()
{
    QFETCH(QString, window);
    QFETCH(QString, link);
    QFETCH(int, key);
    QFETCH(QString, address);

    QWidget *w = this->window(window);
    QVERIFY(w);
    // Reached with Tab from the control that has the focus as the window
    // opens.
    for (int i = 0; i < 12 && QApplication::focusWidget()->objectName() != link; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), link);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(seams.openedUrls, QStringList{address});
    QVERIFY(w->isVisible()); // the link leaves the window open
    QCOMPARE(QApplication::focusWidget()->objectName(), link);

    // Keys with a modifier are left to the window (Alt+Enter and the like).
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(seams.openedUrls.size(), 1);
}

void TestKeyboard::pictureStartsReading_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void TestKeyboard::pictureStartsReading()
{
    QFETCH(int, key);

    frmMain *main = Program::mainForm();
    QVERIFY(showActive(main));
    QWidget *picture = control(main, "picProceed");
    QCOMPARE(QApplication::focusWidget(), picture); // focused as the window opens

    Program::nagForm()->hide();
    UiSeams::feedRandom({valueForHalf(6), valueForHalf(0)});
    QTest::keyClick(picture, Qt::Key(key));
    QPointer<frmDisplay> display = Program::loadedDisplay();
    QVERIFY(visible(display));
    QCOMPARE(control<QLabel>(display, "lblDominoNumber")->text(), QStringLiteral("6-Blank"));
    // While the picture was hidden, the "Please Wait" box held the focus, not
    // a link that a stray key would open.
    QCOMPARE(focusDuringPause.data(), control(main, "picMessage"));

    // Back by Enter: the main window opens with the picture focused again.
    QVERIFY(showActive(display.data()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    flushDeletes();
    QVERIFY(!display);
    QVERIFY(showActive(main));
    QCOMPARE(QApplication::focusWidget(), picture);
    QVERIFY(seams.openedUrls.isEmpty());
}

void TestKeyboard::focusFrame_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");

    QTest::newRow("main picProceed") << "main"
                                     << "picProceed";
    QTest::newRow("main Label61") << "main"
                                  << "Label61";
    QTest::newRow("main lblFullBrand") << "main"
                                       << "lblFullBrand";
    QTest::newRow("display Label61") << "display"
                                     << "Label61";
    QTest::newRow("display lblCobrand") << "display"
                                        << "lblCobrand";
    QTest::newRow("about lblHomePage") << "about"
                                       << "lblHomePage";
    QTest::newRow("about lblCoBrand") << "about"
                                      << "lblCoBrand";
    QTest::newRow("nag lblGoToHome") << "nag"
                                     << "lblGoToHome";
}

// The control shows that it has the focus: a dotted frame in its text colour
// appears along its edge and goes with the focus.
void TestKeyboard::focusFrame()
{
    QFETCH(QString, window);
    QFETCH(QString, control);

    QWidget *w = this->window(window);
    QVERIFY(w);
    QWidget *c = UiTest::control(w, control.toLatin1().constData());
    QVERIFY(c);
    const QColor frameColour = c->palette().color(QPalette::WindowText);
    const auto framePixels = [c, frameColour] {
        const QImage image = c->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        // Along the frame's top edge, one pixel in from the control's.
        const int y = qRound((c->contentsRect().top() + 1) * ratio);
        int count = 0;
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y).rgb() == frameColour.rgb();
        return count;
    };

    c->setFocus(Qt::TabFocusReason);
    QVERIFY(c->hasFocus());
    const int focused = framePixels();
    c->clearFocus();
    const int unfocused = framePixels();
    QVERIFY2(focused > c->contentsRect().width() / 4, qPrintable(QString::number(focused)));
    QVERIFY2(focused > unfocused + c->contentsRect().width() / 4,
             qPrintable(QStringLiteral("%1 then %2").arg(focused).arg(unfocused)));
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
