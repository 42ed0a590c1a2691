/*
 * Adds the pause, step, run-to-stroke, reset, background and help commands to the main window,
 * with tool buttons and setting readouts beside them. Menu entries, keys and buttons all end in
 * the same actions, whose handlers drive the form's time control. The display follows the other
 * way: a mode change calls OnChange, which refreshes the pause action, its button and the sign on
 * the screen, while slider changes refresh the readouts. Construction order matters, since the
 * buttons copy their icons from the actions and the first refresh needs both.
 */
#include "ui/ClassroomActions.h"

#include "platform/Application.h"
#include "runtime/Version.h"
#include "ui/HelpWindow.h"
#include "ui/MainUnit.h"
#include "ui/Settings.h"
#include "ui/TimeControl.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSlider>
#include <QStyle>
#include <QToolButton>

namespace {

const QString BackgroundKey = QStringLiteral("simulation/background");

// Connects an action to a handler that reports its own failures.
template <class F> void OnTriggered(QAction* Action, QObject* Context, F Handler) {
    // The lambda holds its own copy of Handler, and the connection ends when either Action or
    // Context is destroyed.
    QObject::connect(Action, &QAction::triggered, Context, [Handler] { CallHandler(Handler); });
}

// A menu's actions in their order, those of its submenus in their place.
void CollectMenuActions(const QMenu* Menu, QList<QAction*>& Actions) {
    // An entry that opens a submenu is replaced by that submenu's contents and is not listed
    // itself. Separators are collected too; having no shortcut, they drop out in KeyList.
    for (QAction* Action : Menu->actions()) {
        if (const QMenu* Sub = Action->menu()) {
            CollectMenuActions(Sub, Actions);
        } else if (!Actions.contains(Action)) {
            Actions.append(Action);
        }
    }
}

// Every action the window answers to, in the order of its menus: some are owned by helper
// objects outside the window's tree, so its children alone do not find them all.
QList<QAction*> WindowActions(const TMainForm& Form) {
    QList<QAction*> Actions;
    for (const QAction* Menu : Form.Menu->Bar->actions()) {
        if (const QMenu* Sub = Menu->menu()) {
            CollectMenuActions(Sub, Actions);
        }
    }
    // Adds what the menus did not hold: actions attached to the window and those owned by objects
    // below it. The check for duplicates keeps a menu action at its menu position.
    for (QAction* Action : Form.actions() + Form.findChildren<QAction*>()) {
        if (!Actions.contains(Action)) {
            Actions.append(Action);
        }
    }
    return Actions;
}

// Icon and tooltip are copied once, so a later change to the action does not reach the button by
// itself; ShowPauseState copies them again for the pause button.
QToolButton* NewToolButton(QWidget* Parent, QAction* Action, int Left) {
    auto* Button = new QToolButton(Parent);
    Button->setGeometry(Left, 368, 24, 24);
    Button->setIconSize(QSize(16, 16));
    Button->setAutoRaise(true);
    Button->setFocusPolicy(Qt::NoFocus); // the keys already reach the actions
    Button->setToolTip(Action->toolTip());
    Button->setIcon(Action->icon());
    QObject::connect(Button, &QToolButton::clicked, Action, &QAction::trigger);
    return Button;
}

// A settings value in Bevel4, under «Авто-С»; a long one wraps onto a second line.
QLabel* NewValueLabel(QWidget* Parent, int Top, int Lines) {
    auto* Label = new QLabel(Parent);
    Label->setWordWrap(Lines > 1);
    Label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Each line gets 15 pixels: the two-line speed value at 212 ends at 242, clear of the next
    // label at 250.
    Label->setGeometry(534, Top, 63, 15 * Lines);
    return Label;
}

} // namespace

TClassroomActions::TClassroomActions(TMainForm& Form)
    : QObject(&Form)
    , FForm(Form) {
    CreateActions();
    CreateButtons();
    CreateReadouts();
    Form.Time->OnChange = [this] { ShowPauseState(); };
    ShowPauseState();
    ShowSettings();
    const bool Background = Settings::Value(BackgroundKey, false).toBool();
    BackgroundAction->setChecked(Background);
    // Needed although toggled is connected: setChecked emits it only on a change, so a stored
    // false would otherwise leave the timer unset.
    Form.Timer->SetActiveOnly(!Background);
}

TClassroomActions::~TClassroomActions() {
    if (FForm.Time) {
        // The handler captured this object; left in place, a later mode change would call into a
        // destroyed one.
        FForm.Time->OnChange = nullptr;
    }
}

// The order of the addAction calls is the order in the menus, and so also the order of the keys
// that KeyList returns.
void TClassroomActions::CreateActions() {
    QMenu* Simulation = FForm.Menu->Simulation;
    PauseAction = Simulation->addAction(tr("Пауза"));
    PauseAction->setShortcuts({QKeySequence(Qt::Key_F5), QKeySequence(Qt::Key_Pause)});
    StepAction = Simulation->addAction(tr("Шаг"));
    StepAction->setShortcut(QKeySequence(Qt::Key_F6));
    StepAction->setToolTip(tr("Шаг: один кадр, затем пауза (F6)"));
    StepAction->setIcon(FForm.style()->standardIcon(QStyle::SP_MediaSkipForward));
    RunToStrokeAction = Simulation->addAction(tr("До следующего такта"));
    RunToStrokeAction->setShortcut(QKeySequence(Qt::Key_F7));
    ResetAction = Simulation->addAction(tr("Сброс"));
    ResetAction->setShortcut(QKeySequence(Qt::Key_F8));
    ResetAction->setToolTip(tr("Сброс: начать сначала (F8)"));
    ResetAction->setIcon(FForm.style()->standardIcon(QStyle::SP_BrowserReload));
    Simulation->addSeparator();
    BackgroundAction = Simulation->addAction(tr("Работать в фоне"));
    BackgroundAction->setCheckable(true);

    QMenu* HelpMenu = FForm.Menu->Help;
    HelpAction = HelpMenu->addAction(tr("Как пользоваться"));
    HelpAction->setShortcut(QKeySequence(Qt::Key_F1));
    KeysAction = HelpMenu->addAction(tr("Клавиши"));
    HelpMenu->addSeparator();
    AboutAction = HelpMenu->addAction(tr("О программе"));

    // The pause handler keeps a reference to this very object, so it must stay alive as long as
    // the action can fire.
    TTimeControl& Time = *FForm.Time;
    OnTriggered(PauseAction, this, [&Time] { Time.TogglePause(); });
    OnTriggered(StepAction, this, [this] { Step(); });
    OnTriggered(RunToStrokeAction, this, [this] { RunToNextStroke(); });
    OnTriggered(ResetAction, this, [this] { Reset(); });
    // Connected to toggled rather than triggered, so a change made by setChecked in the
    // constructor also arrives here.
    connect(BackgroundAction, &QAction::toggled, this,
            [this](bool On) { CallHandler([this, On] { SetBackground(On); }); });
    OnTriggered(HelpAction, this, [this] { Help().ShowTopic(QString()); });
    OnTriggered(KeysAction, this, [this] { Help().ShowTopic(QStringLiteral("keys")); });
    OnTriggered(AboutAction, this, [this] { ShowAbout(); });
}

void TClassroomActions::CreateButtons() {
    QWidget* Client = FForm.ClientArea;
    // The buttons are 24 wide and placed 26 apart, which leaves a gap of 2 pixels.
    PauseButton = NewToolButton(Client, PauseAction, 472);
    StepButton = NewToolButton(Client, StepAction, 498);
    ResetButton = NewToolButton(Client, ResetAction, 524);
}

void TClassroomActions::CreateReadouts() {
    QWidget* Client = FForm.ClientArea;
    SpeedValue = NewValueLabel(Client, 212, 2);
    AdvanceValue = NewValueLabel(Client, 250, 1);
    ThrottleValue = NewValueLabel(Client, 270, 1);
    for (QSlider* Bar : {FForm.Speed, FForm.PreDet, FForm.Axell}) {
        connect(Bar, &QSlider::valueChanged, this, [this] { ShowSettings(); });
    }

    PauseSign = new QLabel(tr("Пауза"), FForm.MainScreen);
    PauseSign->setObjectName("PauseSign");
    QFont Font = PauseSign->font();
    Font.setPointSize(12);
    Font.setBold(true);
    PauseSign->setFont(Font);
    PauseSign->setStyleSheet("color: rgb(255, 255, 255); background: transparent;");
    PauseSign->move(50, 284);
    PauseSign->adjustSize();
    // Starts hidden; the constructor's ShowPauseState call then sets it to match the mode.
    PauseSign->hide();
}

// The mode must be set before the tick runs, because StepsFor reads it: while stepping, a Speed of
// 0 still gives one step, and a Speed of 5 gives five.
void TClassroomActions::Step() {
    FForm.Time->RequestStep();
    FForm.RunTick(0);
}

// Only sets the mode; unlike Step it runs no tick itself, so the engine moves on with the ticks
// that follow.
void TClassroomActions::RunToNextStroke() { FForm.Time->RunToNextStroke(); }

void TClassroomActions::Reset() {
    FForm.Time->Resume(); // the simulation starts over running, as after start-up
    FForm.ResetSimulation();
}

void TClassroomActions::SetBackground(bool On) {
    Settings::SetValue(BackgroundKey, On);
    // The timer's switch has the opposite sense: background on means active-only off.
    FForm.Timer->SetActiveOnly(!On);
}

void TClassroomActions::ShowPauseState() {
    const bool Paused = FForm.Time->Paused();
    // The text names what the command will do next, not the present state, so a paused simulation
    // shows «Пуск».
    PauseAction->setText(Paused ? tr("Пуск") : tr("Пауза"));
    PauseAction->setToolTip(Paused ? tr("Пуск: продолжить (F5)") : tr("Пауза: остановить (F5)"));
    PauseAction->setIcon(
        FForm.style()->standardIcon(Paused ? QStyle::SP_MediaPlay : QStyle::SP_MediaPause));
    if (PauseButton != nullptr) {
        PauseButton->setIcon(PauseAction->icon());
        PauseButton->setToolTip(PauseAction->toolTip());
    }
    if (PauseSign != nullptr) {
        PauseSign->setVisible(Paused);
    }
}

void TClassroomActions::ShowSettings() {
    // The unit on a line of its own: «С: 100 шаг/кадр» is wider than the frame.
    SpeedValue->setText(tr("С: %1<br>шаг/кадр").arg(FForm.Speed->value()));
    // The slider counts in tenths: position 7 reads as 70 %. The speed above is shown as it
    // stands.
    AdvanceValue->setText(tr("Д: %1 %").arg(FForm.PreDet->value() * 10));
    ThrottleValue->setText(tr("Г: %1 %").arg(FForm.Axell->value() * 10));
}

THelpWindow& TClassroomActions::Help() {
    // Created on the first request and then reused. The key list is gathered at that moment, so
    // shortcuts changed afterwards do not appear in it.
    if (FHelp == nullptr) {
        FHelp = new THelpWindow(KeyList(), &FForm);
    }
    return *FHelp;
}

QString TClassroomActions::AboutText() {
    return tr("<h3>Симулятор двигателя</h3>"
              "<p>Учебная модель четырёхтактного карбюраторного двигателя.</p>"
              "<p>Версия %1 от %2.</p>"
              "<p>Лицензия MIT.</p>")
        .arg(QString::fromUtf8(CarbVersion), QString::fromUtf8(CarbReleaseDate));
}

void TClassroomActions::ShowAbout() {
    // Must live on the heap: open returns at once while the box is still showing, and
    // WA_DeleteOnClose frees it when the user closes it.
    auto* Box = new QMessageBox(QMessageBox::Information, tr("О программе"), AboutText(),
                                QMessageBox::Ok, &FForm);
    Box->setObjectName("AboutBox");
    Box->setAttribute(Qt::WA_DeleteOnClose);
    Box->open();
}

QList<QPair<QString, QString>> TClassroomActions::KeyList() const {
    QList<QPair<QString, QString>> Keys;
    for (QAction* Action : WindowActions(FForm)) {
        QStringList Sequences;
        for (const QKeySequence& Sequence : Action->shortcuts()) {
            Sequences << Sequence.toString(QKeySequence::NativeText);
        }
        if (!Sequences.isEmpty()) {
            // The pause action's own text changes with the mode, so a fixed name covering both
            // states is listed instead.
            const QString What = Action == PauseAction ? tr("Пауза / Пуск") : Action->text();
            // The ampersand marks a menu mnemonic and would show as a stray character in the list;
            // it is removed from a copy, leaving the action's text alone.
            Keys.append({Sequences.join(QStringLiteral(", ")), QString(What).remove('&')});
        }
    }
    return Keys;
}
