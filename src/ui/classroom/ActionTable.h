#pragma once

// Every command of the program's menus in one table: its menu, text, keys, icon and hint. The
// main window's menu makes each action once from its row (TActionTable); the window or tool that
// owns a command binds its handler to the id and places the action in its menu. Every window of
// the program answers the keys of the whole table, and «Справка → Клавиши» lists them from it.

#include <QKeyCombination>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <span>

class QAction;
class QWidget;
template <typename T> struct TSettingKey;

enum class TActionId {
    OpenLesson,
    SaveLesson,
    SaveSnapshot,
    CopySnapshot,
    Record,
    Quit,
    ZoomIn,
    ZoomOut,
    ZoomReset,
    FullScreen,
    Contrast,
    Charts,
    CycleWindow,
    Journal,
    Pause,
    Step,
    RunToStroke,
    Reset,
    Background,
    Help,
    Keys,
    ReadReadouts,
    About,
    LeaveFullScreen, // the last: the table's size is taken from it
};

// Where a command stands: a menu of the bar, or the main window alone (Esc leaves full screen
// there and only there).
enum class TActionMenu { File, View, Simulation, Help, MainWindow };

inline constexpr int NoIcon = -1;

struct TActionRow {
    TActionId Id;
    TActionMenu Menu;
    const char* Context;                   // the translation context of the texts
    const char* Text;                      // with its mnemonic
    std::array<QKeyCombination, 3> Keys{}; // Qt::Key_unknown ends the list
    int Icon = NoIcon;                     // a QStyle::StandardPixmap
    const char* ToolTip = nullptr;         // null: the text
    bool Checkable = false;
    // The owner sets the text and hint with its state (pause and run, recording); KeyText is
    // what «Клавиши» says for it when not its text.
    bool Stateful = false;
    const char* KeyText = nullptr;
};

// The rows in the order of the menus, the main window's own last.
std::span<const TActionRow> ActionRows();
const TActionRow& ActionRow(TActionId Id);
QList<QKeySequence> ActionKeys(const TActionRow& Row);

// The radio menus: each is a row of ChoiceMenuRows with a row per item, made, translated,
// checked and remembered by TChoiceMenu (ChoiceMenu.h).
enum class TChoiceId { Model, Gas, Compression, Zoom, RecordingInterval, Language };

// An item of a radio menu. Its value is what the menu's setting keeps: Name for a setting of
// words, Number for a setting of numbers.
struct TChoiceRow {
    const char* Name = nullptr; // "refined"
    double Number = 0;          // 1.5
    const char* Text = nullptr; // with its mnemonic
    QKeyCombination Key = Qt::Key_unknown;
    const char* ObjectName = nullptr; // after the menu's ItemPrefix
};

// How a radio menu's items take their texts.
enum class TChoiceText {
    Translated, // Text through the menu's context
    AsWritten,  // Text as it is, in every language (a digit, a language's own name)
    Percent,    // Text through the menu's context, with Number in per cent for its %1
};

struct TChoiceMenuRow {
    TChoiceId Id;
    const char* Context; // the translation context of the title and the items
    const char* Title;
    std::span<const TChoiceRow> (*Items)();
    // The setting the choice is kept in: one of the two.
    const TSettingKey<QString>* Named = nullptr;
    const TSettingKey<double>* Numbered = nullptr;
    TChoiceText Texts = TChoiceText::Translated;
    const char* ObjectName = nullptr; // the menu's, when it has one
    const char* ItemPrefix = nullptr; // before each item's ObjectName
};

// The radio menus in the order of their ids.
std::span<const TChoiceMenuRow> ChoiceMenuRows();
const TChoiceMenuRow& ChoiceMenuRow(TChoiceId Id);

class TActionTable : public QObject {
    Q_OBJECT
public:
    // Makes every action of the table, in the language shown, and keeps their texts in it.
    explicit TActionTable(QWidget& Window);

    QAction* Action(TActionId Id) const;
    // Handler answers the action's trigger (its failures reported) for as long as Context
    // lives; a new binding takes the place of the old one. Gives the action, for its menu.
    QAction* Bind(TActionId Id, QObject* Context, std::function<void()> Handler);
    // The same for a checkable action, told its new state whoever changes it.
    QAction* BindToggled(TActionId Id, QObject* Context, std::function<void(bool)> Handler);
    // Whether the action has a handler now.
    bool Bound(TActionId Id) const;

    // Window answers every key of the table but the main window's own.
    void AnswerKeysIn(QWidget& Window) const;
    // «Клавиши»: the keys of every bound action in the table's order, one line each: key, then
    // what it does; then what the keyboard does where no action has a key.
    QList<QPair<QString, QString>> KeyList() const;

private:
    struct TEntry {
        QAction* Action = nullptr;
        QPointer<QObject> Context;
        QMetaObject::Connection Connection;
    };
    std::array<TEntry, static_cast<std::size_t>(TActionId::LeaveFullScreen) + 1> FEntries;

    void Retranslate();
};
