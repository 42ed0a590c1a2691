// The windows' place in the accessibility tree: frames, with their controls as children.
#include "LanguageTestSupport.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QRadioButton>
#include <QTextBrowser>

namespace {

QAccessible::Role RoleOf(QObject* Object) {
    QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(Object);
    return Interface != nullptr ? Interface->role() : QAccessible::NoRole;
}

} // namespace

TEST_F(LanguageTest, EveryWindowIsAFrame) {
    THelpWindow Help({}, nullptr);
    const std::pair<QWidget*, const char*> Windows[] = {
        {Main.get(), "main"}, {Graph.get(), "chart"}, {Cycle.get(), "cycle"}, {&Help, "help"}};
    for (const auto& [Window, Name] : Windows) {
        EXPECT_EQ(RoleOf(Window), QAccessible::Window) << Name;
    }
    // A control keeps the role Qt gives it.
    EXPECT_EQ(RoleOf(Graph->Cmp), QAccessible::RadioButton);
    EXPECT_EQ(RoleOf(Help.Browser), QAccessible::StaticText);
}
