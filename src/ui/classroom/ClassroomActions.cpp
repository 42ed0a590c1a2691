/*
 * Connects the classroom actions to the window's time control and handlers, and keeps the buttons,
 * readouts and pause sign in step with them. Commands go from an action to the host; state comes
 * back through the time control's change callback and the sliders' signals, which redraw the
 * widgets from the values then in force. The actions must exist before the buttons, which copy
 * their icons and trigger them. A single help window is reused and moves between a panel, the main
 * window and a modal dialog.
 */
#include "ui/classroom/ClassroomActions.h"

#include "platform/Application.h"
#include "platform/DXTimer.h"
#include "runtime/Format.h"
#include "runtime/Version.h"
#include "session/Simulation.h"
#include "ui/classroom/ActionTable.h"
#include "ui/classroom/HelpWindow.h"
#include "ui/classroom/MainMenu.h"
#include "ui/common/NumberFormat.h"
#include "ui/common/Settings.h"
#include "ui/i18n/Language.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSlider>
#include <QStyle>
#include <QToolButton>

#include <utility>

namespace {

// A tool button says what its action does: the action's text, then its hint with the key.
void DescribeButton(QToolButton& Button, const QAction& Action) {
    Button.setToolTip(Action.toolTip());
    // The ampersand only marks the menu mnemonic: "&Пауза" is announced as "Пауза".
    Button.setAccessibleName(QString(Action.text()).remove('&'));
    Button.setAccessibleDescription(Action.toolTip());
}

QToolButton* NewToolButton(QWidget* Parent, QAction* Action, int Left) {
    auto* Button = new QToolButton(Parent);
    Button->setGeometry(Left, 368, 24, 24);
    Button->setIconSize(QSize(16, 16));
    Button->setAutoRaise(true);
    // Tab reaches it, as every control; a click leaves the focus where it was.
    Button->setFocusPolicy(Qt::TabFocus);
    // The icon is copied once, not followed, so whoever changes the action's icon must set the
    // button's again, as ShowPauseState does.
    Button->setIcon(Action->icon());
    QObject::connect(Button, &QToolButton::clicked, Action, &QAction::trigger);
    return Button;
}

// A settings value in Bevel4, under «Авто-С»; a long one wraps onto a second line.
QLabel* NewValueLabel(QWidget* Parent, int Top, int Lines) {
    auto* Label = new QLabel(Parent);
    Label->setWordWrap(Lines > 1);
    Label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Each line takes 15 pixels: the two-line speed value at 212 ends at 242, above the next label
    // at 250.
    Label->setGeometry(534, Top, 63, 15 * Lines);
    return Label;
}

} // namespace

TClassroomActions::TClassroomActions(TClassroomHost Host)
    : QObject(&Host.Window)
    , FHost(std::move(Host)) {
    // The buttons read the action pointers at once, and Retranslate uses the buttons, the labels
    // and the sign, so these three calls keep their order ahead of the language hook.
    CreateActions();
    CreateButtons();
    CreateReadouts();
    FHost.Time.OnChange = [this] { ShowPauseState(); };
    // Sets every text, the pause state's and the settings' included, now and on every switch.
    OnLanguageChange(*this, [this] { Retranslate(); });
    const bool Background = Settings::Read(SettingKeys::Background);
    BackgroundAction->setChecked(Background);
    // Set directly as well, because setChecked signals nothing when the stored value equals the
    // state the action already has. The flag is the inverse: background on means the timer is not
    // limited to the active state.
    FHost.Timer.SetActiveOnly(!Background);
}

// The callback holds a bare this, and the time control outlives these controls; left in place, the
// next change of pause state would call into a destroyed object.
TClassroomActions::~TClassroomActions() { FHost.Time.OnChange = nullptr; }

void TClassroomActions::CreateActions() {
    TActionTable& Table = *FHost.Menu.Actions;
    TTimeControl& Time = FHost.Time;
    // The capture refers to the host's time control itself, not to the local name, so it stays
    // valid after this method returns.
    PauseAction = Table.Bind(TActionId::Pause, this, [&Time] { Time.TogglePause(); });
    StepAction = Table.Bind(TActionId::Step, this, [this] { Step(); });
    RunToStrokeAction = Table.Bind(TActionId::RunToStroke, this, [this] { RunToNextStroke(); });
    ResetAction = Table.Bind(TActionId::Reset, this, [this] { Reset(); });
    BackgroundAction =
        Table.BindToggled(TActionId::Background, this, [this](bool On) { SetBackground(On); });
    ChartAction = Table.Bind(TActionId::Charts, this, [this] { ShowCharts(); });
    HelpAction = Table.Bind(TActionId::Help, this, [this] { ShowHelp(QString()); });
    KeysAction = Table.Bind(TActionId::Keys, this, [this] { ShowHelp(QStringLiteral("keys")); });
    AboutAction = Table.Bind(TActionId::About, this, [this] { ShowAbout(); });
    FHost.Menu.Simulation->addActions({PauseAction, StepAction, RunToStrokeAction, ResetAction});
    FHost.Menu.Simulation->addSeparator();
    FHost.Menu.Simulation->addAction(BackgroundAction);
    // Beside the cycle window's item, which the program adds after it.
    FHost.Menu.View->addSeparator();
    FHost.Menu.View->addAction(ChartAction);
    FHost.Menu.Help->addActions({HelpAction, KeysAction});
    FHost.Menu.Help->addSeparator();
    FHost.Menu.Help->addAction(AboutAction);
}

void TClassroomActions::CreateButtons() {
    QWidget* Client = &FHost.ClientArea;
    // Buttons 24 pixels wide at steps of 26 leave gaps of 2.
    PauseButton = NewToolButton(Client, PauseAction, 472);
    StepButton = NewToolButton(Client, StepAction, 498);
    ResetButton = NewToolButton(Client, ResetAction, 524);
    // After the bars above them, left to right.
    QWidget::setTabOrder(&FHost.Throttle, PauseButton);
    // Each call puts its second widget after its first, so the chain is built from the front.
    QWidget::setTabOrder(PauseButton, StepButton);
    QWidget::setTabOrder(StepButton, ResetButton);
}

void TClassroomActions::CreateReadouts() {
    QWidget* Client = &FHost.ClientArea;
    SpeedValue = NewValueLabel(Client, 212, 2);
    AdvanceValue = NewValueLabel(Client, 250, 1);
    ThrottleValue = NewValueLabel(Client, 270, 1);
    // One slot serves all three bars, since ShowSettings reads every value afresh from the
    // sliders.
    for (QSlider* Bar : {&FHost.Speed, &FHost.Advance, &FHost.Throttle}) {
        connect(Bar, &QSlider::valueChanged, this, [this] { ShowSettings(); });
    }

    PauseSign = new QLabel(&FHost.Scene);
    PauseSign->setObjectName("PauseSign");
    QFont Font = PauseSign->font();
    Font.setPointSize(12);
    Font.setBold(true);
    PauseSign->setFont(Font);
    PauseSign->setStyleSheet("color: rgb(255, 255, 255); background: transparent;");
    PauseSign->move(50, 284);
    PauseSign->hide();
}

void TClassroomActions::Retranslate() {
    // The actions' own texts come from their table; the buttons repeat them.
    PauseSign->setText(tr("Пауза", "the sign on the scene while paused"));
    // No layout manages the sign, so its size must follow the new text or a longer translation
    // would be cut off.
    PauseSign->adjustSize();
    // The pause button is left out: its text depends on the state as well as the language, and
    // ShowPauseState below describes it.
    for (const auto& [Button, Action] :
         {std::pair{StepButton, StepAction}, std::pair{ResetButton, ResetAction}}) {
        DescribeButton(*Button, *Action);
    }
    SpeedValue->setAccessibleName(tr("Скорость симуляции"));
    AdvanceValue->setAccessibleName(tr("Опережение зажигания"));
    ThrottleValue->setAccessibleName(tr("Акселератор: доля теплоты сгорания"));
    ShowPauseState();
    ShowSettings();
    // A paused picture would keep the old language's texts until the next step.
    if (FHost.Time.Paused()) {
        CallHandler([this] { FHost.RedrawPresentedFrame(); });
    }
}

void TClassroomActions::Step() {
    // The request comes first so that the tick run right after it finds it; calling the tick here
    // shows the step without waiting for the timer.
    FHost.Time.RequestStep();
    FHost.RunTick(0);
}

void TClassroomActions::RunToNextStroke() { FHost.Time.RunToNextStroke(); }

void TClassroomActions::Reset() {
    // The time mode stays: running goes on running; paused shows the start frame and waits.
    TTimeControl& Time = FHost.Time;
    // Guarded so that a reset never starts a paused session.
    if (!Time.Paused()) {
        Time.Resume();
    }
    FHost.ResetSimulation();
    // The redraw is asked for after the reset, so the tick draws the fresh state. A running
    // session needs no extra tick here.
    if (Time.Paused()) {
        Time.RequestRedraw();
        FHost.RunTick(0);
    }
}

void TClassroomActions::SetBackground(bool On) {
    Settings::Write(SettingKeys::Background, On);
    FHost.Timer.SetActiveOnly(!On);
}

void TClassroomActions::ShowPauseState() {
    const bool Paused = FHost.Time.Paused();
    // The action names what pressing it will do, not the present state: while paused it reads
    // "Пуск" and carries the play icon.
    PauseAction->setText(Paused ? tr("&Пуск") : tr("&Пауза"));
    PauseAction->setToolTip(Paused ? tr("Пуск: продолжить (F5)") : tr("Пауза: остановить (F5)"));
    PauseAction->setIcon(
        FHost.Window.style()->standardIcon(Paused ? QStyle::SP_MediaPlay : QStyle::SP_MediaPause));
    // The button and the sign start as null and are made after the action, so a call before then
    // updates the action alone.
    if (PauseButton != nullptr) {
        PauseButton->setIcon(PauseAction->icon());
        DescribeButton(*PauseButton, *PauseAction);
    }
    if (PauseSign != nullptr) {
        PauseSign->setVisible(Paused);
    }
}

void TClassroomActions::ShowSettings() {
    // The unit on a line of its own: «С: 100 шаг/кадр» is wider than the frame.
    SpeedValue->setText(tr("С: %n<br>шаг/кадр", nullptr, FHost.Speed.value()));
    // OnBench is empty by default, and calling an empty std::function throws, hence the test
    // before the call.
    if (FHost.OnBench && FHost.OnBench()) {
        // The bar counts tenths: position 7 is passed on as 0.7, and the simulation turns that
        // share into the bench's own figure.
        const double Advance = TSimulation::BenchAdvance(FHost.Advance.value() * 0.1L);
        const double Throttle = TSimulation::BenchThrottle(FHost.Throttle.value() * 0.1L);
        AdvanceValue->setText(tr("Д: %1°").arg(qRound(Advance)));
        ThrottleValue->setText(
            tr("Г: %1 атм")
                .arg(QString::fromStdString(FormatFixed(Throttle, 1, LocalDecimalPoint()))));
        return;
    }
    // Away from the bench the same tenths are shown as percent: position 3 reads 30 %.
    AdvanceValue->setText(tr("Д: %1 %").arg(FHost.Advance.value() * 10));
    ThrottleValue->setText(tr("Г: %1 %").arg(FHost.Throttle.value() * 10));
}

THelpWindow& TClassroomActions::Help() {
    // The QPointer turns null when a modal owner destroys the window along with itself. The next
    // request then makes a new one, which needs the keys attached again.
    if (FHelp == nullptr) {
        FHelp = new THelpWindow([this] { return KeyList(); }, &FHost.Window);
        AnswerKeysIn(*FHelp);
    }
    return *FHelp;
}

void TClassroomActions::ShowHelp(const QString& Anchor) {
    THelpWindow& Window = Help();
    QWidget* Owner = QApplication::activeModalWidget();
    // When the help itself is the active modal window it must not become its own parent, so this
    // counts as having no modal owner. The panel is offered the window only in this branch.
    if (Owner == nullptr || Owner == &Window) {
        if (HelpPanel && HelpPanel(Window)) {
            Window.ShowTopic(Anchor);
            return;
        }
        Owner = &FHost.Window;
    }
    // A window inside a panel is not a top-level one and has to be taken out even if its parent is
    // already the right one.
    if (Window.parentWidget() != Owner || !Window.isWindow()) {
        // Changing the parent hides the widget, so its geometry and visibility are read
        // beforehand.
        const QRect Place = Window.geometry();
        const bool Shown = Window.isVisible();
        // Out of a panel too: a dialog of its owner.
        Window.setParent(Owner, (Window.windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
        if (Shown) {
            Window.setGeometry(Place);
        }
    }
    Window.ShowTopic(Anchor);
}

void TClassroomActions::ShowCharts() { FHost.OpenCharts(); }

void TClassroomActions::AnswerKeysIn(QWidget& Window) { FHost.Menu.Actions->AnswerKeysIn(Window); }

QString TClassroomActions::AboutText() {
    // Both values go into one arg call, so a percent sequence inside the version text is not taken
    // for the second placeholder.
    return tr("<h3>Симулятор двигателя</h3>"
              "<p>Учебная модель четырёхтактного карбюраторного двигателя.</p>"
              "<p>Версия %1 от %2.</p>"
              "<p>Лицензия MIT.</p>")
        .arg(QString::fromUtf8(CarbVersion), QString::fromUtf8(CarbReleaseDate));
}

void TClassroomActions::ShowAbout() {
    // open() returns at once, so the box must live on the heap; WA_DeleteOnClose frees it when the
    // user closes it.
    auto* Box = new QMessageBox(QMessageBox::Information, tr("О программе"), AboutText(),
                                QMessageBox::Ok, &FHost.Window);
    Box->setObjectName("AboutBox");
    Box->setAttribute(Qt::WA_DeleteOnClose);
    Box->open();
}

QList<QPair<QString, QString>> TClassroomActions::KeyList() const {
    return FHost.Menu.Actions->KeyList();
}
