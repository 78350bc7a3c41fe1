// SPDX-License-Identifier: MIT
// The floor the program is measured against: one fixed-size Qt window of the
// main window's client size, a title of the same length and a menu bar with
// four menus, and nothing else.
#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare Qt Window 1.0")); // as long as the program's caption
    auto *client = new QWidget(&window);
    client->setFixedSize(438, 316);
    window.setCentralWidget(client);
    QMenuBar *bar = window.menuBar();
    bar->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
    bar->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About"));
    bar->addAction(QStringLiteral("&Donate"));
    bar->addAction(QStringLiteral("Make Money &Online"))->setEnabled(false);
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    window.show();
    return app.exec();
}
