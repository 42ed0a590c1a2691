#include "ui/classroom/MainMenu.h"

#include "ui/classroom/ActionTable.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

TMainMenu::TMainMenu(QWidget* Window)
    : Actions(new TActionTable(*Window))
    , Bar(new QMenuBar(Window))
    , File(Bar->addMenu(QMenuBar::tr("&Файл")))
    , View(Bar->addMenu(QMenuBar::tr("&Вид")))
    , Simulation(Bar->addMenu(QMenuBar::tr("&Симуляция")))
    , Help(Bar->addMenu(QMenuBar::tr("С&правка")))
    , Quit(Actions->Bind(TActionId::Quit, Window, [Window] {
        // From inside a modal window (the chart window) that window goes first, so that
        // closing the main window ends the program.
        if (QWidget* Modal = QApplication::activeModalWidget();
            Modal != nullptr && Modal != Window) {
            Modal->close();
        }
        // The window it lies in where the main window is docked in the workspace.
        Window->window()->close();
    })) {
    Bar->setObjectName("MenuBar");
    File->addAction(Quit);
}
