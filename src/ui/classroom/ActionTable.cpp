/*
 * Turns a compile-time table of commands into live actions and keeps their texts in the language
 * shown. The constructor makes one QAction per row; owners then attach handlers through Bind or
 * BindToggled, which keep one connection per id. The id doubles as the index into both the rows
 * and the entries, so the rows have to follow the enum. AnswerKeysIn lends the same action objects
 * to further windows, so a key pressed there reaches the same handler. KeyList reads the rows
 * together with the bindings to describe the keyboard.
 */
#include "ui/classroom/ActionTable.h"

#include "platform/Application.h"
#include "ui/i18n/Language.h"

#include <QAction>
#include <QCoreApplication>
#include <QStyle>
#include <QWidget>

namespace {

using enum TActionId;
using M = TActionMenu;

// A row names its context twice: here for the lookup at run time, and as a literal inside
// QT_TRANSLATE_NOOP for the extraction tool. The two must agree, or the lookup finds nothing and
// the Russian source text is shown.
constexpr const char* Classroom = "TClassroomActions";
constexpr const char* Projection = "TProjectionActions";

// The texts keep the contexts their owners gave them, so a translation stays where it was.
// Ctrl+= is Ctrl++ without Shift on many layouts; the keypad's keys come last.
constexpr TActionRow Rows[] = {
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
    for (std::size_t I = 0; I < std::size(Rows); ++I) {
        if (static_cast<std::size_t>(Rows[I].Id) != I) {
            return false;
        }
    }
    return true;
}
// A swapped row, or one left out in the middle, stops the build here. A row left off the end would
// still pass, since the others are in order; the size check in the constructor catches that.
static_assert(InIdOrder());

QString Translated(const TActionRow& Row, const char* Text) {
    return QCoreApplication::translate(Row.Context, Text);
}

} // namespace

std::span<const TActionRow> ActionRows() { return Rows; }

// Indexes without a search or a range check, so Id must be one of the enumerators.
const TActionRow& ActionRow(TActionId Id) { return Rows[static_cast<std::size_t>(Id)]; }

// Gives the keys in their written order, the first being the one a menu shows beside the text. A
// row without keys gives an empty list.
QList<QKeySequence> ActionKeys(const TActionRow& Row) {
    QList<QKeySequence> Keys;
    for (const QKeyCombination Key : Row.Keys) {
        // Unused places of the array hold the default combination, whose key is Key_unknown.
        // Ctrl+S alone fills one place and the loop stops at the second; zooming in fills three
        // and ends with the array.
        if (Key.key() == Qt::Key_unknown) {
            break;
        }
        Keys << QKeySequence(Key);
    }
    return Keys;
}

// The table belongs to Window and the actions to the table, so they are destroyed with it. The
// actions have no handler yet: triggering one does nothing until its owner binds it.
TActionTable::TActionTable(QWidget& Window)
    : QObject(&Window) {
    static_assert(std::size(Rows) == std::tuple_size_v<decltype(FEntries)>);
    for (const TActionRow& Row : Rows) {
        auto* Action = new QAction(this);
        Action->setShortcuts(ActionKeys(Row));
        if (Row.Icon != NoIcon) {
            Action->setIcon(
                Window.style()->standardIcon(static_cast<QStyle::StandardPixmap>(Row.Icon)));
        }
        Action->setCheckable(Row.Checkable);
        FEntries[static_cast<std::size_t>(Row.Id)].Action = Action;
    }
    OnLanguageChange(*this, [this] { Retranslate(); });
}

void TActionTable::Retranslate() {
    for (const TActionRow& Row : Rows) {
        QAction* Action = this->Action(Row.Id);
        // A stateful one gets its first texts here and later ones from its owner.
        if (Row.Stateful && !Action->text().isEmpty()) {
            continue;
        }
        Action->setText(Translated(Row, Row.Text));
        // Without a hint of its own the action derives one from its text, so a null is left unset.
        if (Row.ToolTip != nullptr) {
            Action->setToolTip(Translated(Row, Row.ToolTip));
        }
    }
}

QAction* TActionTable::Action(TActionId Id) const {
    return FEntries[static_cast<std::size_t>(Id)].Action;
}

QAction* TActionTable::Bind(TActionId Id, QObject* Context, std::function<void()> Handler) {
    TEntry& Entry = FEntries[static_cast<std::size_t>(Id)];
    // On a first binding the connection is empty and this does nothing. Later it drops the old
    // handler, which would otherwise run as well as the new one.
    QObject::disconnect(Entry.Connection);
    Entry.Context = Context;
    // Context is the receiver, so Qt ends the connection when Context is destroyed and the
    // handler's captures are not used after that.
    Entry.Connection = connect(Entry.Action, &QAction::triggered, Context,
                               [Handler = std::move(Handler)] { CallHandler(Handler); });
    return Entry.Action;
}

// Listens to toggled where Bind listens to triggered, so setChecked from code reaches the handler
// too. A setChecked that changes nothing emits no signal; an owner restoring a state equal to the
// current one must apply it itself.
QAction* TActionTable::BindToggled(TActionId Id, QObject* Context,
                                   std::function<void(bool)> Handler) {
    TEntry& Entry = FEntries[static_cast<std::size_t>(Id)];
    QObject::disconnect(Entry.Connection);
    Entry.Context = Context;
    Entry.Connection =
        connect(Entry.Action, &QAction::toggled, Context, [Handler = std::move(Handler)](bool On) {
            CallHandler([&Handler, On] { Handler(On); });
        });
    return Entry.Action;
}

// The QPointer clears itself when the context is destroyed, so a command whose owner is gone
// counts as unbound without an explicit call.
bool TActionTable::Bound(TActionId Id) const {
    return !FEntries[static_cast<std::size_t>(Id)].Context.isNull();
}

// Adding an action to a window makes its shortcuts work there without putting it in a menu. Esc is
// held back with the main window's row, so in a dialog it keeps its usual closing.
void TActionTable::AnswerKeysIn(QWidget& Window) const {
    for (const TActionRow& Row : Rows) {
        if (Row.Menu != TActionMenu::MainWindow && !ActionKeys(Row).isEmpty()) {
            Window.addAction(Action(Row.Id));
        }
    }
}

QList<QPair<QString, QString>> TActionTable::KeyList() const {
    QList<QPair<QString, QString>> Keys;
    for (const TActionRow& Row : Rows) {
        QStringList Sequences;
        for (const QKeySequence& Sequence : ActionKeys(Row)) {
            // The keypad's + and − are the same keys to a reader: «Ctrl++», not «Ctrl+Num++».
            if ((Sequence[0].keyboardModifiers() & Qt::KeypadModifier) == 0) {
                Sequences << Sequence.toString(QKeySequence::NativeText);
            }
        }
        // An unbound command would promise a key that does nothing. Zooming in, once bound, is
        // listed with Ctrl++ and Ctrl+=, its third key having been dropped above.
        if (!Sequences.isEmpty() && Bound(Row.Id)) {
            // KeyText keeps the pause line the same in both states; a stateful row without one is
            // listed by its present text.
            const QString What =
                Row.KeyText != nullptr ? Translated(Row, Row.KeyText) : Action(Row.Id)->text();
            // Works on a copy, since the ampersand marking the mnemonic must stay in the action:
            // «С&брос» is listed as «Сброс».
            Keys.append({Sequences.join(QStringLiteral(", ")), QString(What).remove('&')});
        }
    }
    // What the keyboard does where no action has a key: the chart and the windows.
    Keys.append(
        {QCoreApplication::translate("TClassroomActions", "←, →, Home, End"),
         QCoreApplication::translate(
             "TClassroomActions",
             "На графике КПД: переход по точкам с подсказкой значений (как наведение мыши)")});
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
