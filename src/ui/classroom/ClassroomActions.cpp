#include "ui/classroom/ClassroomActions.h"

#include "platform/Application.h"
#include "runtime/Version.h"
#include "session/TimeControl.h"
#include "ui/chart/GraphUnit.h"
#include "ui/classroom/HelpWindow.h"
#include "ui/common/Settings.h"
#include "ui/i18n/Language.h"
#include "ui/main/MainUnit.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSlider>
#include <QStyle>
#include <QToolButton>

#include <functional>

namespace {

// Connects an action to a handler that reports its own failures.
template <class F> void OnTriggered(QAction* Action, QObject* Context, F Handler) {
    QObject::connect(Action, &QAction::triggered, Context, [Handler] { CallHandler(Handler); });
}

// A tool button says what its action does: the action's text, then its hint with the key.
void DescribeButton(QToolButton& Button, const QAction& Action) {
    Button.setToolTip(Action.toolTip());
    Button.setAccessibleName(QString(Action.text()).remove('&'));
    Button.setAccessibleDescription(Action.toolTip());
}

QToolButton* NewToolButton(QWidget* Parent, QAction* Action, int Left) {
    auto* Button = new QToolButton(Parent);
    Button->setGeometry(Left, 368, 24, 24);
    Button->setIconSize(QSize(16, 16));
    Button->setAutoRaise(true);
    Button->setFocusPolicy(Qt::NoFocus); // the keys already reach the actions
    Button->setIcon(Action->icon());
    QObject::connect(Button, &QToolButton::clicked, Action, &QAction::trigger);
    return Button;
}

// A settings value in Bevel4, under «Авто-С»; a long one wraps onto a second line.
QLabel* NewValueLabel(QWidget* Parent, int Top, int Lines) {
    auto* Label = new QLabel(Parent);
    Label->setWordWrap(Lines > 1);
    Label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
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
    // Sets every text, the pause state's and the settings' included, now and on every switch.
    OnLanguageChange(*this, [this] { Retranslate(); });
    const bool Background = Settings::Read(SettingKeys::Background);
    BackgroundAction->setChecked(Background);
    Form.Timer->SetActiveOnly(!Background);
}

TClassroomActions::~TClassroomActions() {
    if (FForm.Time) {
        FForm.Time->OnChange = nullptr;
    }
}

void TClassroomActions::CreateActions() {
    QMenu* Simulation = FForm.Menu->Simulation;
    PauseAction = Simulation->addAction(QString());
    PauseAction->setShortcuts({QKeySequence(Qt::Key_F5), QKeySequence(Qt::Key_Pause)});
    StepAction = Simulation->addAction(QString());
    StepAction->setShortcut(QKeySequence(Qt::Key_F6));
    StepAction->setIcon(FForm.style()->standardIcon(QStyle::SP_MediaSkipForward));
    RunToStrokeAction = Simulation->addAction(QString());
    RunToStrokeAction->setShortcut(QKeySequence(Qt::Key_F7));
    ResetAction = Simulation->addAction(QString());
    ResetAction->setShortcut(QKeySequence(Qt::Key_F8));
    ResetAction->setIcon(FForm.style()->standardIcon(QStyle::SP_BrowserReload));
    Simulation->addSeparator();
    BackgroundAction = Simulation->addAction(QString());
    BackgroundAction->setCheckable(true);

    // Beside the cycle window's item, which the program adds after it.
    FForm.Menu->View->addSeparator();
    ChartAction = FForm.Menu->View->addAction(QString());
    ChartAction->setShortcut(QKeySequence(Qt::Key_F4));

    QMenu* HelpMenu = FForm.Menu->Help;
    HelpAction = HelpMenu->addAction(QString());
    HelpAction->setShortcut(QKeySequence(Qt::Key_F1));
    KeysAction = HelpMenu->addAction(QString());
    HelpMenu->addSeparator();
    AboutAction = HelpMenu->addAction(QString());

    TTimeControl& Time = *FForm.Time;
    OnTriggered(PauseAction, this, [&Time] { Time.TogglePause(); });
    OnTriggered(StepAction, this, [this] { Step(); });
    OnTriggered(RunToStrokeAction, this, [this] { RunToNextStroke(); });
    OnTriggered(ResetAction, this, [this] { Reset(); });
    connect(BackgroundAction, &QAction::toggled, this,
            [this](bool On) { CallHandler([this, On] { SetBackground(On); }); });
    OnTriggered(ChartAction, this, [this] { ShowCharts(); });
    OnTriggered(HelpAction, this, [this] { ShowHelp(QString()); });
    OnTriggered(KeysAction, this, [this] { ShowHelp(QStringLiteral("keys")); });
    OnTriggered(AboutAction, this, [this] { ShowAbout(); });
}

void TClassroomActions::CreateButtons() {
    QWidget* Client = FForm.ClientArea;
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

    PauseSign = new QLabel(FForm.MainScreen);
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
    StepAction->setText(tr("&Шаг"));
    StepAction->setToolTip(tr("Шаг: один кадр, затем пауза (F6)"));
    RunToStrokeAction->setText(tr("&До следующего такта"));
    ResetAction->setText(tr("С&брос"));
    ResetAction->setToolTip(tr("Сброс: начать сначала (F8)"));
    BackgroundAction->setText(tr("Работать в &фоне"));
    ChartAction->setText(tr("&Графики КПД"));
    HelpAction->setText(tr("&Как пользоваться"));
    KeysAction->setText(tr("К&лавиши"));
    AboutAction->setText(tr("&О программе"));
    PauseSign->setText(tr("Пауза", "the sign on the scene while paused"));
    PauseSign->adjustSize();
    for (const auto& [Button, Action] :
         {std::pair{StepButton, StepAction}, std::pair{ResetButton, ResetAction}}) {
        DescribeButton(*Button, *Action);
    }
    SpeedValue->setAccessibleName(tr("Скорость симуляции"));
    AdvanceValue->setAccessibleName(tr("Опережение зажигания"));
    ThrottleValue->setAccessibleName(tr("Открытие дросселя"));
    ShowPauseState();
    ShowSettings();
    // A paused picture would keep the old language's texts until the next step.
    if (FForm.Time->Paused()) {
        CallHandler([this] { FForm.RedrawPresentedFrame(); });
    }
}

void TClassroomActions::Step() {
    FForm.Time->RequestStep();
    FForm.RunTick(0);
}

void TClassroomActions::RunToNextStroke() { FForm.Time->RunToNextStroke(); }

void TClassroomActions::Reset() {
    // The time mode stays: running goes on running; paused shows the start frame and waits.
    TTimeControl& Time = *FForm.Time;
    if (!Time.Paused()) {
        Time.Resume();
    }
    FForm.ResetSimulation();
    if (Time.Paused()) {
        Time.RequestRedraw();
        FForm.RunTick(0);
    }
}

void TClassroomActions::SetBackground(bool On) {
    Settings::Write(SettingKeys::Background, On);
    FForm.Timer->SetActiveOnly(!On);
}

void TClassroomActions::ShowPauseState() {
    const bool Paused = FForm.Time->Paused();
    PauseAction->setText(Paused ? tr("&Пуск") : tr("&Пауза"));
    PauseAction->setToolTip(Paused ? tr("Пуск: продолжить (F5)") : tr("Пауза: остановить (F5)"));
    PauseAction->setIcon(
        FForm.style()->standardIcon(Paused ? QStyle::SP_MediaPlay : QStyle::SP_MediaPause));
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
    SpeedValue->setText(tr("С: %n<br>шаг/кадр", nullptr, FForm.Speed->value()));
    AdvanceValue->setText(tr("Д: %1 %").arg(FForm.PreDet->value() * 10));
    ThrottleValue->setText(tr("Г: %1 %").arg(FForm.Axell->value() * 10));
}

THelpWindow& TClassroomActions::Help() {
    if (FHelp == nullptr) {
        FHelp = new THelpWindow([this] { return KeyList(); }, &FForm);
        AnswerKeysIn(*FHelp);
    }
    return *FHelp;
}

void TClassroomActions::ShowHelp(const QString& Anchor) {
    THelpWindow& Window = Help();
    QWidget* Owner = QApplication::activeModalWidget();
    if (Owner == nullptr || Owner == &Window) {
        Owner = &FForm;
    }
    if (Window.parentWidget() != Owner) {
        const QRect Place = Window.geometry();
        const bool Shown = Window.isVisible();
        Window.setParent(Owner, Window.windowFlags());
        if (Shown) {
            Window.setGeometry(Place);
        }
    }
    Window.ShowTopic(Anchor);
}

void TClassroomActions::ShowCharts() {
    if (GraphForm == nullptr) {
        return;
    }
    if (GraphForm->isVisible()) {
        GraphForm->raise();
        GraphForm->activateWindow();
    } else {
        FForm.Button2Click(FForm.SpeedButton1); // the chart button's own handler: modal
    }
}

QList<QAction*> TClassroomActions::KeyedActions() const {
    QList<QAction*> Actions;
    const std::function<void(const QMenu*)> Walk = [&](const QMenu* Menu) {
        for (QAction* Action : Menu->actions()) {
            if (Action->menu() != nullptr) {
                Walk(Action->menu());
            } else if (!Action->shortcuts().isEmpty() && !Actions.contains(Action)) {
                Actions << Action;
            }
        }
    };
    for (const QAction* Item : FForm.Menu->Bar->actions()) {
        if (Item->menu() != nullptr) {
            Walk(Item->menu());
        }
    }
    return Actions;
}

void TClassroomActions::AnswerKeysIn(QWidget& Window) {
    Window.addActions(KeyedActions());
    Window.installEventFilter(this);
}

bool TClassroomActions::eventFilter(QObject* Watched, QEvent* Event) {
    // Actions added to the menus since (the cycle window's, the language's) come along.
    if (Event->type() == QEvent::Show && Watched->isWidgetType()) {
        static_cast<QWidget*>(Watched)->addActions(KeyedActions());
    }
    return QObject::eventFilter(Watched, Event);
}

QString TClassroomActions::AboutText() {
    return tr("<h3>Симулятор двигателя</h3>"
              "<p>Учебная модель четырёхтактного карбюраторного двигателя.</p>"
              "<p>Версия %1 от %2.</p>"
              "<p>Лицензия MIT.</p>")
        .arg(QString::fromUtf8(CarbVersion), QString::fromUtf8(CarbReleaseDate));
}

void TClassroomActions::ShowAbout() {
    auto* Box = new QMessageBox(QMessageBox::Information, tr("О программе"), AboutText(),
                                QMessageBox::Ok, &FForm);
    Box->setObjectName("AboutBox");
    Box->setAttribute(Qt::WA_DeleteOnClose);
    Box->open();
}

QList<QPair<QString, QString>> TClassroomActions::KeyList() const {
    // In menu order; then the window's own actions (Esc) and any made elsewhere. The zoom and
    // snapshot actions belong to the projector tools, not to the window, so the menus are read.
    QList<QAction*> Actions;
    const auto Add = [&Actions](QAction* Action) {
        if (!Actions.contains(Action)) {
            Actions << Action;
        }
    };
    const std::function<void(const QMenu*)> Walk = [&](const QMenu* Menu) {
        for (QAction* Action : Menu->actions()) {
            if (Action->menu() != nullptr) {
                Walk(Action->menu());
            } else {
                Add(Action);
            }
        }
    };
    for (const QAction* Item : FForm.Menu->Bar->actions()) {
        if (Item->menu() != nullptr) {
            Walk(Item->menu());
        }
    }
    for (QAction* Action : FForm.actions() + FForm.findChildren<QAction*>()) {
        Add(Action);
    }
    QList<QPair<QString, QString>> Keys;
    for (QAction* Action : Actions) {
        QStringList Sequences;
        for (const QKeySequence& Sequence : Action->shortcuts()) {
            // The keypad's + and − are the same keys to a reader: «Ctrl++», not «Ctrl+Num++».
            if ((Sequence[0].keyboardModifiers() & Qt::KeypadModifier) == 0) {
                Sequences << Sequence.toString(QKeySequence::NativeText);
            }
        }
        if (!Sequences.isEmpty()) {
            const QString What = Action == PauseAction ? tr("Пауза / Пуск") : Action->text();
            Keys.append({Sequences.join(QStringLiteral(", ")), QString(What).remove('&')});
        }
    }
    // What the keyboard does where no action has a key: the chart and the windows.
    Keys.append(
        {tr("←, →, Home, End"),
         tr("На графике КПД: переход по точкам с подсказкой значений (как наведение мыши)")});
    Keys.append({tr("Menu, Shift+F10"),
                 tr("На графике КПД: меню графика (сохранить PNG, CSV, копировать)")});
    Keys.append({tr("Esc, Ctrl+W"), tr("Закрыть окно графиков КПД или справки")});
    return Keys;
}
