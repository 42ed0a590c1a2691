#include "ui/classroom/ClassroomActions.h"

#include "platform/Application.h"
#include "runtime/Version.h"
#include "session/TimeControl.h"
#include "ui/chart/GraphUnit.h"
#include "ui/classroom/ActionTable.h"
#include "ui/classroom/HelpWindow.h"
#include "ui/common/Settings.h"
#include "ui/i18n/Language.h"
#include "ui/main/MainUnit.h"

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

namespace {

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
    TActionTable& Table = *FForm.Menu->Actions;
    TTimeControl& Time = *FForm.Time;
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
    FForm.Menu->Simulation->addActions({PauseAction, StepAction, RunToStrokeAction, ResetAction});
    FForm.Menu->Simulation->addSeparator();
    FForm.Menu->Simulation->addAction(BackgroundAction);
    // Beside the cycle window's item, which the program adds after it.
    FForm.Menu->View->addSeparator();
    FForm.Menu->View->addAction(ChartAction);
    FForm.Menu->Help->addActions({HelpAction, KeysAction});
    FForm.Menu->Help->addSeparator();
    FForm.Menu->Help->addAction(AboutAction);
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
    // The actions' own texts come from their table; the buttons repeat them.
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

void TClassroomActions::AnswerKeysIn(QWidget& Window) { FForm.Menu->Actions->AnswerKeysIn(Window); }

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
    return FForm.Menu->Actions->KeyList();
}
