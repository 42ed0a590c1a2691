/*
 * Holds the fixed tables behind the program's menus, one of commands and one of radio menus, and
 * turns the command table into live QAction objects. Ids double as array positions: compile-time
 * checks tie the row order to the enums, so lookups index directly instead of searching.
 * TActionTable makes the actions first, then sets their texts and sets them again when the
 * language changes. Handlers come later through Bind or BindToggled, which share one slot per id.
 * The key list is built on request from the rows, the current bindings and the texts the actions
 * show at that moment.
 */
#include "ui/classroom/ActionTable.h"

#include "platform/Application.h"
#include "ui/common/Settings.h"
#include "ui/i18n/Language.h"
#include "ui/projection/Zoom.h"

#include <QAction>
#include <QCoreApplication>
#include <QStyle>
#include <QWidget>

#include <vector>

namespace {

using enum TActionId;
using M = TActionMenu;

// These repeat the context literals inside QT_TRANSLATE_NOOP, because the translation tools read
// the macro's arguments from the source text. The two must agree in a row: with a different
// Context the lookup finds no entry and the untranslated source text is shown.
constexpr const char* Classroom = "TClassroomActions";
constexpr const char* Projection = "TProjectionActions";
constexpr const char* Lesson = "TLessonActions";

// The texts keep the contexts their owners gave them, so a translation stays where it was.
// Ctrl+= is Ctrl++ without Shift on many layouts; the keypad's keys come last.
constexpr TActionRow Rows[] = {
    {.Id = OpenLesson,
     .Menu = M::File,
     .Context = Lesson,
     .Text = QT_TRANSLATE_NOOP("TLessonActions", "&Открыть урок…"),
     .Keys = {Qt::CTRL | Qt::Key_O}},
    {.Id = SaveLesson,
     .Menu = M::File,
     .Context = Lesson,
     .Text = QT_TRANSLATE_NOOP("TLessonActions", "Со&хранить урок…"),
     .Keys = {Qt::CTRL | Qt::SHIFT | Qt::Key_S}},
    {.Id = SaveSnapshot,
     .Menu = M::File,
     .Context = Projection,
     .Text = QT_TRANSLATE_NOOP("TProjectionActions", "&Сохранить снимок…"),
     .Keys = {Qt::CTRL | Qt::Key_S}},
    {.Id = CopySnapshot,
     .Menu = M::File,
     .Context = Projection,
     .Text = QT_TRANSLATE_NOOP("TProjectionActions", "&Копировать снимок"),
     .Keys = {Qt::CTRL | Qt::SHIFT | Qt::Key_C}},
    {.Id = Record,
     .Menu = M::File,
     .Context = Projection,
     .Text = QT_TRANSLATE_NOOP("TProjectionActions", "&Записать данные…"),
     .Keys = {Qt::CTRL | Qt::Key_R},
     .Stateful = true},
    {.Id = Quit,
     .Menu = M::File,
     .Context = "QMenuBar",
     .Text = QT_TRANSLATE_NOOP("QMenuBar", "&Выход"),
     .Keys = {Qt::CTRL | Qt::Key_Q}},
    {.Id = ZoomIn,
     .Menu = M::View,
     .Context = Projection,
     .Text = QT_TRANSLATE_NOOP("TProjectionActions", "&Крупнее"),
     .Keys = {Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::Key_Equal,
              Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Plus}},
    {.Id = ZoomOut,
     .Menu = M::View,
     .Context = Projection,
     .Text = QT_TRANSLATE_NOOP("TProjectionActions", "&Мельче"),
     .Keys = {Qt::CTRL | Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Minus}},
    {.Id = ZoomReset,
     .Menu = M::View,
     .Context = Projection,
     .Text = QT_TRANSLATE_NOOP("TProjectionActions", "&Обычный размер"),
     .Keys = {Qt::CTRL | Qt::Key_0}},
    {.Id = FullScreen,
     .Menu = M::View,
     .Context = Projection,
     .Text = QT_TRANSLATE_NOOP("TProjectionActions", "&Во весь экран"),
     .Keys = {Qt::Key_F11},
     .Checkable = true},
    {.Id = Contrast,
     .Menu = M::View,
     .Context = Projection,
     .Text = QT_TRANSLATE_NOOP("TProjectionActions", "&Контрастные цвета"),
     .Checkable = true},
    {.Id = Charts,
     .Menu = M::View,
     .Context = Classroom,
     .Text = QT_TRANSLATE_NOOP("TClassroomActions", "&Графики КПД"),
     .Keys = {Qt::Key_F4}},
    {.Id = CycleWindow,
     .Menu = M::View,
     .Context = "TCycleWindow",
     .Text = QT_TRANSLATE_NOOP("TCycleWindow", "&Диаграмма цикла"),
     .Keys = {Qt::Key_F9}},
    {.Id = Journal,
     .Menu = M::View,
     .Context = "TJournalWindow",
     .Text = QT_TRANSLATE_NOOP("TJournalWindow", "&Журнал циклов"),
     .Keys = {Qt::CTRL | Qt::Key_J}},
    {.Id = Pause,
     .Menu = M::Simulation,
     .Context = Classroom,
     .Text = QT_TRANSLATE_NOOP("TClassroomActions", "&Пауза"),
     .Keys = {Qt::Key_F5, Qt::Key_Pause},
     .Icon = QStyle::SP_MediaPause,
     .ToolTip = QT_TRANSLATE_NOOP("TClassroomActions", "Пауза: остановить (F5)"),
     .Stateful = true,
     .KeyText = QT_TRANSLATE_NOOP("TClassroomActions", "Пауза / Пуск")},
    {.Id = Step,
     .Menu = M::Simulation,
     .Context = Classroom,
     .Text = QT_TRANSLATE_NOOP("TClassroomActions", "&Шаг"),
     .Keys = {Qt::Key_F6},
     .Icon = QStyle::SP_MediaSkipForward,
     .ToolTip = QT_TRANSLATE_NOOP("TClassroomActions", "Шаг: один кадр, затем пауза (F6)")},
    {.Id = RunToStroke,
     .Menu = M::Simulation,
     .Context = Classroom,
     .Text = QT_TRANSLATE_NOOP("TClassroomActions", "&До следующего такта"),
     .Keys = {Qt::Key_F7}},
    {.Id = Reset,
     .Menu = M::Simulation,
     .Context = Classroom,
     .Text = QT_TRANSLATE_NOOP("TClassroomActions", "С&брос"),
     .Keys = {Qt::Key_F8},
     .Icon = QStyle::SP_BrowserReload,
     .ToolTip = QT_TRANSLATE_NOOP("TClassroomActions", "Сброс: начать сначала (F8)")},
    {.Id = Background,
     .Menu = M::Simulation,
     .Context = Classroom,
     .Text = QT_TRANSLATE_NOOP("TClassroomActions", "Работать в &фоне"),
     .Checkable = true},
    {.Id = Help,
     .Menu = M::Help,
     .Context = Classroom,
     .Text = QT_TRANSLATE_NOOP("TClassroomActions", "&Как пользоваться"),
     .Keys = {Qt::Key_F1}},
    {.Id = Keys,
     .Menu = M::Help,
     .Context = Classroom,
     .Text = QT_TRANSLATE_NOOP("TClassroomActions", "К&лавиши")},
    {.Id = ReadReadouts,
     .Menu = M::Help,
     .Context = "TReadoutAccess",
     .Text = QT_TRANSLATE_NOOP("TReadoutAccess", "&Прочитать показания"),
     .Keys = {Qt::CTRL | Qt::Key_I},
     .ToolTip =
         QT_TRANSLATE_NOOP("TReadoutAccess", "Прочитать показания двигателя вслух (Ctrl+I)")},
    {.Id = About,
     .Menu = M::Help,
     .Context = Classroom,
     .Text = QT_TRANSLATE_NOOP("TClassroomActions", "&О программе")},
    {.Id = LeaveFullScreen,
     .Menu = M::MainWindow,
     .Context = Projection,
     .Text = QT_TRANSLATE_NOOP("TProjectionActions", "Выйти из полноэкранного режима"),
     .Keys = {Qt::Key_Escape}},
};

// The rows stand in the order of their ids, so an id finds its row at once.
constexpr bool InIdOrder() {
    // Compares each position with the id stored there: Record is the fifth enumerator, so its row
    // must stand at index 4. A row put in the wrong place makes the result false.
    for (std::size_t I = 0; I < std::size(Rows); ++I) {
        if (static_cast<std::size_t>(Rows[I].Id) != I) {
            return false;
        }
    }
    return true;
}
// Stops the build when a row is out of place, since ActionRow would otherwise return another
// command's row. A table that merely lacks its last rows still passes here; the size check in
// TActionTable's constructor catches that.
static_assert(InIdOrder());

// ---- the radio menus ----

constexpr TChoiceRow ModelRows[] = {
    {.Name = "specified", .Text = QT_TRANSLATE_NOOP("TModelActions", "&Как задано")},
    {.Name = "refined", .Text = QT_TRANSLATE_NOOP("TModelActions", "&Уточнённая")},
    {.Name = "bench", .Text = QT_TRANSLATE_NOOP("TModelActions", "Моторный &стенд")},
};

// Name is the word kept in the setting, while Text is only what the menu shows. The caption may be
// reworded or translated freely, but a changed Name no longer matches a choice that was stored
// earlier.
constexpr TChoiceRow GasRows[] = {
    {.Name = "monatomic", .Text = QT_TRANSLATE_NOOP("TModelActions", "&Одноатомный (γ = 5/3)")},
    {.Name = "air", .Text = QT_TRANSLATE_NOOP("TModelActions", "&Воздух (γ = 1,4)")},
};

// The whole ratios, each with its digit for a key (10 with its 0); the half steps between them
// are the spin box's.
constexpr TChoiceRow CompressionRows[] = {
    {.Number = 3, .Text = "&3"}, {.Number = 4, .Text = "&4"},   {.Number = 5, .Text = "&5"},
    {.Number = 6, .Text = "&6"}, {.Number = 7, .Text = "&7"},   {.Number = 8, .Text = "&8"},
    {.Number = 9, .Text = "&9"}, {.Number = 10, .Text = "1&0"},
};

// One item per zoom step, in the steps' order.
constexpr auto ZoomRows = [] {
    // The array takes its length from ZoomSteps, so adding or removing a step changes the menu
    // without an edit here.
    std::array<TChoiceRow, std::size(ZoomSteps)> Items{};
    for (std::size_t I = 0; I < Items.size(); ++I) {
        // All items share one text and differ in Number alone. The Percent mode of the Zoom row
        // puts the number in for %1, so a step of 1.5 reads as 150 %.
        Items[I] = {.Number = ZoomSteps[I],
                    .Text = QT_TRANSLATE_NOOP("TProjectionActions", "%1 %")};
    }
    return Items;
}();

// In the order of TRecordInterval.
constexpr TChoiceRow IntervalRows[] = {
    {.Name = "step", .Text = QT_TRANSLATE_NOOP("TProjectionActions", "Каждый &шаг двигателя")},
    {.Name = "frame", .Text = QT_TRANSLATE_NOOP("TProjectionActions", "Раз в &кадр")},
    {.Name = "cycle", .Text = QT_TRANSLATE_NOOP("TProjectionActions", "Раз в &цикл двигателя")},
};

// The table of languages is the one list of them; its rows become the menu's.
std::span<const TChoiceRow> LanguageRows() {
    // Built on the first call and kept for the rest of the program, so the returned span stays
    // valid. The vector must not be changed afterwards, as growth could move the rows from under
    // spans already handed out.
    static const std::vector<TChoiceRow> Items = [] {
        std::vector<TChoiceRow> Made;
        for (const TLanguageInfo& Language : Languages()) {
            // The row stores pointers, not copies of the strings, so the texts of the language
            // table must live as long as these rows.
            Made.push_back(
                {.Name = Language.Code, .Text = Language.NativeName, .ObjectName = Language.Name});
        }
        return Made;
    }();
    return Items;
}

// Items is a function rather than a span because the language rows are made at run time, while
// this table is a compile-time constant. A row sets either Named or Numbered, matching whether its
// items carry a Name or a Number.
constexpr TChoiceMenuRow ChoiceRows[] = {
    {.Id = TChoiceId::Model,
     .Context = "TModelActions",
     .Title = QT_TRANSLATE_NOOP("TModelActions", "&Модель"),
     .Items = [] { return std::span<const TChoiceRow>(ModelRows); },
     .Named = &SettingKeys::Model},
    {.Id = TChoiceId::Gas,
     .Context = "TModelActions",
     .Title = QT_TRANSLATE_NOOP("TModelActions", "&Газ"),
     .Items = [] { return std::span<const TChoiceRow>(GasRows); },
     .Named = &SettingKeys::Gas},
    {.Id = TChoiceId::Compression,
     .Context = "TCompressionActions",
     .Title = QT_TRANSLATE_NOOP("TCompressionActions", "&Степень сжатия"),
     .Items = [] { return std::span<const TChoiceRow>(CompressionRows); },
     .Numbered = &SettingKeys::Compression,
     .Texts = TChoiceText::AsWritten},
    {.Id = TChoiceId::Zoom,
     .Context = Projection,
     .Title = QT_TRANSLATE_NOOP("TProjectionActions", "&Масштаб"),
     .Items = [] { return std::span<const TChoiceRow>(ZoomRows); },
     .Numbered = &SettingKeys::Zoom,
     .Texts = TChoiceText::Percent},
    {.Id = TChoiceId::RecordingInterval,
     .Context = Projection,
     .Title = QT_TRANSLATE_NOOP("TProjectionActions", "&Частота записи"),
     .Items = [] { return std::span<const TChoiceRow>(IntervalRows); },
     .Named = &SettingKeys::RecordingInterval},
    {.Id = TChoiceId::Language,
     .Context = "TLanguageMenu",
     .Title = QT_TRANSLATE_NOOP("TLanguageMenu", "&Язык"),
     .Items = LanguageRows,
     .Named = &SettingKeys::Language,
     .Texts = TChoiceText::AsWritten,
     .ObjectName = "LanguageMenu",
     .ItemPrefix = "Language"},
};

// The same position check as for the actions, for the radio menus: ChoiceMenuRow relies on it to
// index by id.
constexpr bool ChoicesInIdOrder() {
    for (std::size_t I = 0; I < std::size(ChoiceRows); ++I) {
        if (static_cast<std::size_t>(ChoiceRows[I].Id) != I) {
            return false;
        }
    }
    return true;
}
static_assert(ChoicesInIdOrder());
// The order check alone would accept a table with its last rows missing. Language has the value 5,
// so exactly six rows are required; it has to stay the last id for this to cover them all.
static_assert(std::size(ChoiceRows) == static_cast<std::size_t>(TChoiceId::Language) + 1);

// Text must be one of the row's own strings, since it is looked up in the row's context. Without a
// translation Qt gives the source text back, so the result is not blank.
QString Translated(const TActionRow& Row, const char* Text) {
    return QCoreApplication::translate(Row.Context, Text);
}

} // namespace

std::span<const TActionRow> ActionRows() { return Rows; }

std::span<const TChoiceMenuRow> ChoiceMenuRows() { return ChoiceRows; }

// There is no range check: Id must be a real enumerator, and the assertions above guarantee that
// its row exists.
const TChoiceMenuRow& ChoiceMenuRow(TChoiceId Id) {
    return ChoiceRows[static_cast<std::size_t>(Id)];
}

const TActionRow& ActionRow(TActionId Id) { return Rows[static_cast<std::size_t>(Id)]; }

// Unused places of the fixed array hold Key_unknown, the default of QKeyCombination, and the first
// of them ends the list. Pause yields F5 and the Pause key and stops at the third place; a row
// without Keys yields an empty list.
QList<QKeySequence> ActionKeys(const TActionRow& Row) {
    QList<QKeySequence> Keys;
    for (const QKeyCombination Key : Row.Keys) {
        if (Key.key() == Qt::Key_unknown) {
            break;
        }
        Keys << QKeySequence(Key);
    }
    return Keys;
}

// The window owns the table and the table owns the actions, so all of them go with the window and
// nothing is deleted by hand.
TActionTable::TActionTable(QWidget& Window)
    : QObject(&Window) {
    // FEntries is sized from the last id, so this demands a row for every id. Without it an entry
    // could keep a null action that Action would hand out.
    static_assert(std::size(Rows) == std::tuple_size_v<decltype(FEntries)>);
    for (const TActionRow& Row : Rows) {
        auto* Action = new QAction(this);
        // The order of the keys matters: Qt treats the first as the primary shortcut, the one a
        // menu shows beside the text. ZoomIn therefore shows Ctrl++ and still answers its other
        // two.
        Action->setShortcuts(ActionKeys(Row));
        if (Row.Icon != NoIcon) {
            Action->setIcon(
                Window.style()->standardIcon(static_cast<QStyle::StandardPixmap>(Row.Icon)));
        }
        // An action that is not checkable does not emit toggled, so a command meant for
        // BindToggled needs Checkable in its row.
        Action->setCheckable(Row.Checkable);
        FEntries[static_cast<std::size_t>(Row.Id)].Action = Action;
    }
    // Registered only after the loop, because Retranslate uses the action of every row and
    // FEntries must be full by then.
    OnLanguageChange(*this, [this] { Retranslate(); });
}

void TActionTable::Retranslate() {
    for (const TActionRow& Row : Rows) {
        // The local variable hides the method of the same name, hence the explicit this.
        QAction* Action = this->Action(Row.Id);
        // A stateful one gets its first texts here and later ones from its owner.
        if (Row.Stateful && !Action->text().isEmpty()) {
            // Skips the hint along with the text, since the owner sets both to suit the state.
            // Writing the row's text here would make a paused simulation offer Pause again after a
            // change of language.
            continue;
        }
        Action->setText(Translated(Row, Row.Text));
        // With no hint of its own the action is left alone, and Qt derives the hint from the text
        // just set.
        if (Row.ToolTip != nullptr) {
            Action->setToolTip(Translated(Row, Row.ToolTip));
        }
    }
}

QAction* TActionTable::Action(TActionId Id) const {
    return FEntries[static_cast<std::size_t>(Id)].Action;
}

// Uses triggered, which comes from a click, a key or a call of trigger(), but not from
// setChecked(). A handler that must also follow changes made by code belongs in BindToggled.
QAction* TActionTable::Bind(TActionId Id, QObject* Context, std::function<void()> Handler) {
    TEntry& Entry = FEntries[static_cast<std::size_t>(Id)];
    // Without this the old handler would run beside the new one. On the first binding the
    // connection is empty and the call does nothing.
    QObject::disconnect(Entry.Connection);
    Entry.Context = Context;
    // Context is the receiver, so Qt drops the connection when it is destroyed and the handler
    // cannot run on a dead owner.
    Entry.Connection = connect(Entry.Action, &QAction::triggered, Context,
                               [Handler = std::move(Handler)] { CallHandler(Handler); });
    return Entry.Action;
}

// Works on the same entry as Bind, so either call replaces a binding made by the other. The signal
// comes only when the state really changes: setting the value already held does not call the
// handler.
QAction* TActionTable::BindToggled(TActionId Id, QObject* Context,
                                   std::function<void(bool)> Handler) {
    TEntry& Entry = FEntries[static_cast<std::size_t>(Id)];
    QObject::disconnect(Entry.Connection);
    Entry.Context = Context;
    Entry.Connection =
        connect(Entry.Action, &QAction::toggled, Context, [Handler = std::move(Handler)](bool On) {
            // The new state is wrapped in, so that CallHandler gets a callable without arguments,
            // as in Bind.
            CallHandler([&Handler, On] { Handler(On); });
        });
    return Entry.Action;
}

bool TActionTable::Bound(TActionId Id) const {
    // The QPointer turns null by itself when the context is destroyed, so a command whose owner
    // has gone counts as unbound with no clean-up.
    return !FEntries[static_cast<std::size_t>(Id)].Context.isNull();
}

void TActionTable::AnswerKeysIn(QWidget& Window) const {
    for (const TActionRow& Row : Rows) {
        // Esc must stay out of the other windows, where it closes the window instead of leaving
        // full screen. Rows without keys have nothing to answer.
        if (Row.Menu != TActionMenu::MainWindow && !ActionKeys(Row).isEmpty()) {
            // The window gets the same action, not a copy, so bindings, texts and checked state
            // are shared; ownership stays with the table.
            Window.addAction(Action(Row.Id));
        }
    }
}

// The result depends on when it is called: commands not bound yet, or whose owner has gone, are
// absent, and the texts are in the current language.
QList<QPair<QString, QString>> TActionTable::KeyList() const {
    QList<QPair<QString, QString>> Keys;
    for (const TActionRow& Row : Rows) {
        QStringList Sequences;
        for (const QKeySequence& Sequence : ActionKeys(Row)) {
            // The keypad's + and − are the same keys to a reader: «Ctrl++», not «Ctrl+Num++».
            if ((Sequence[0].keyboardModifiers() & Qt::KeypadModifier) == 0) {
                // NativeText spells keys the platform's way. ZoomIn gives two sequences here,
                // joined below as «Ctrl++, Ctrl+=» where keys are written like that.
                Sequences << Sequence.toString(QKeySequence::NativeText);
            }
        }
        if (!Sequences.isEmpty() && Bound(Row.Id)) {
            // A stateful action's text changes with its state, so Pause supplies a KeyText that
            // covers both. Record has none and is listed with whatever text it shows at the
            // moment.
            const QString What =
                Row.KeyText != nullptr ? Translated(Row, Row.KeyText) : Action(Row.Id)->text();
            // Removes the mnemonic mark, so «&Шаг» is listed as «Шаг». Every ampersand goes, so a
            // text meant to show one would lose it.
            Keys.append({Sequences.join(QStringLiteral(", ")), QString(What).remove('&')});
        }
    }
    // What the keyboard does where no action has a key: the chart and the windows.
    Keys.append(
        {QCoreApplication::translate("TClassroomActions", "←, →, Home, End"),
         QCoreApplication::translate(
             "TClassroomActions",
             "На графике КПД: переход по точкам с подсказкой значений (как наведение мыши)")});
    // These closing lines are added whatever is bound, and nothing ties them to the code that
    // handles the keys, so a change there has to be repeated here.
    Keys.append({QCoreApplication::translate("TClassroomActions", "Menu, Shift+F10"),
                 QCoreApplication::translate(
                     "TClassroomActions",
                     "На графике КПД: меню графика (сохранить PNG, CSV, копировать)")});
    Keys.append({QCoreApplication::translate("TClassroomActions", "Esc, Ctrl+W"),
                 QCoreApplication::translate(
                     "TClassroomActions",
                     "Закрыть окно графиков КПД, диаграммы цикла, журнала циклов или справки")});
    return Keys;
}
