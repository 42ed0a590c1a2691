// Which accessibility events reach the bus: only news, and an unfocused object's at most once a
// flush.
#include "ui/common/EventGate.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

struct TSeen {
    QObject* Object;
    QAccessible::Event Type;
    bool operator==(const TSeen&) const = default;
};

class EventGateTest : public ::testing::Test {
protected:
    void SetUp() override {
        FSaved = std::exchange(EventGate::Sink(), [this](QAccessibleEvent* Event) {
            Seen.push_back({Event->object(), Event->type()});
        });
        EventGate::Flush();
        Seen.clear();
    }
    void TearDown() override { EventGate::Sink() = FSaved; }

    static void Send(QObject* Object, QAccessible::Event Type) {
        QAccessibleEvent Event(Object, Type);
        EventGate::Pass(&Event);
    }

    std::vector<TSeen> Seen;

private:
    std::function<void(QAccessibleEvent*)> FSaved;
};

} // namespace

TEST_F(EventGateTest, AnUnfocusedObjectsChangesWaitForTheFlushAndGoOnceWithTheirNews) {
    QWidget Window;
    auto* Label = new QLabel(QStringLiteral("1,00"), &Window);
    for (int Cycle = 0; Cycle < 5; ++Cycle) {
        Label->setText(QString::number(Cycle));
        Send(Label, QAccessible::NameChanged);
    }
    EXPECT_TRUE(Seen.empty());
    EventGate::Flush();
    EXPECT_EQ(Seen, (std::vector<TSeen>{{Label, QAccessible::NameChanged}}));
    // The same text again tells nothing.
    Seen.clear();
    Send(Label, QAccessible::NameChanged);
    EventGate::Flush();
    EXPECT_TRUE(Seen.empty());
}

TEST_F(EventGateTest, TheFocusedObjectsChangesNeverGo) {
    QWidget Window;
    auto* Edit = new QLineEdit(&Window);
    Window.show();
    // The offscreen platform activates no window by itself; Qt 6.8 deprecates this way.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(&Window);
    QT_WARNING_POP
    Edit->setFocus();
    ASSERT_TRUE(QAccessible::queryAccessibleInterface(Edit)->state().focused);
    Edit->setAccessibleName(QStringLiteral("Заметка"));
    Send(Edit, QAccessible::NameChanged);
    Edit->setAccessibleDescription(QStringLiteral("Текст заметки"));
    Send(Edit, QAccessible::DescriptionChanged);
    EventGate::Flush();
    EXPECT_TRUE(Seen.empty());
    // Nor one that changed before the focus came and waits for the flush.
    auto* Other = new QLineEdit(&Window);
    Other->setAccessibleName(QStringLiteral("Другая"));
    Send(Other, QAccessible::NameChanged);
    Other->show();
    Other->setFocus();
    ASSERT_TRUE(QAccessible::queryAccessibleInterface(Other)->state().focused);
    EventGate::Flush();
    EXPECT_TRUE(Seen.empty());
}

TEST_F(EventGateTest, EveryOtherEventGoesAtOnce) {
    QWidget Window;
    auto* Label = new QLabel(&Window);
    Send(Label, QAccessible::ObjectShow);
    Send(Label, QAccessible::ObjectShow);
    EXPECT_EQ(Seen, (std::vector<TSeen>{{Label, QAccessible::ObjectShow},
                                        {Label, QAccessible::ObjectShow}}));
}

// A cell's editor moves its caret while Qt sets its text, before it takes the focus; a reader
// that takes such a move for the focus presents the editor without its name. A caret or a
// selection moves on the bus only in the focused object.
TEST_F(EventGateTest, ACaretOrASelectionMovesOnlyInTheFocusedObject) {
    QWidget Window;
    auto* Edit = new QLineEdit(QStringLiteral("opyt"), &Window);
    auto* Other = new QLineEdit(&Window);
    Window.show();
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(&Window);
    QT_WARNING_POP
    Other->setFocus();
    const auto Move = [](QLineEdit* Object, QAccessible::Event Type) {
        if (Type == QAccessible::TextCaretMoved) {
            QAccessibleTextCursorEvent Event(Object, 2);
            EventGate::Pass(&Event);
        } else {
            QAccessibleTextSelectionEvent Event(Object, 0, 2);
            EventGate::Pass(&Event);
        }
    };
    for (const QAccessible::Event Type :
         {QAccessible::TextCaretMoved, QAccessible::TextSelectionChanged}) {
        Other->setFocus();
        Seen.clear();
        Move(Edit, Type);
        EXPECT_TRUE(Seen.empty()) << Type;
        Edit->setFocus();
        ASSERT_TRUE(QAccessible::queryAccessibleInterface(Edit)->state().focused);
        Move(Edit, Type);
        EXPECT_EQ(Seen, (std::vector<TSeen>{{Edit, Type}}));
    }
}
