/*
 * Builds the menu bar with its four menus and a quit action that closes the window.
 */
#include "ui/MainMenu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

// Members are initialised in declaration order, so Bar must be declared before the menus.
TMainMenu::TMainMenu(QWidget* Window)
    : Bar(new QMenuBar(Window))
    , File(Bar->addMenu(QMenuBar::tr("Файл")))
    , View(Bar->addMenu(QMenuBar::tr("Вид")))
    , Simulation(Bar->addMenu(QMenuBar::tr("Симуляция")))
    , Help(Bar->addMenu(QMenuBar::tr("Справка")))
    , Quit(File->addAction(QMenuBar::tr("Выход"))) {
    Bar->setObjectName("MenuBar");
    Quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    QObject::connect(Quit, &QAction::triggered, Window, &QWidget::close);
}
