#include "ui/classroom/MainMenu.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

TMainMenu::TMainMenu(QWidget* Window)
    : Bar(new QMenuBar(Window))
    , File(Bar->addMenu(QMenuBar::tr("&Файл")))
    , View(Bar->addMenu(QMenuBar::tr("&Вид")))
    , Simulation(Bar->addMenu(QMenuBar::tr("&Симуляция")))
    , Help(Bar->addMenu(QMenuBar::tr("С&правка")))
    , Quit(File->addAction(QMenuBar::tr("&Выход"))) {
    Bar->setObjectName("MenuBar");
    Quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    QObject::connect(Quit, &QAction::triggered, Window, [Window] {
        // From inside a modal window (the chart window) that window goes first, so that
        // closing the main window ends the program.
        if (QWidget* Modal = QApplication::activeModalWidget();
            Modal != nullptr && Modal != Window) {
            Modal->close();
        }
        Window->close();
    });
}
