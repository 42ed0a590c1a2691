#include "ui/cycle/CycleWindow.h"

#include "analysis/EnergyBalance.h"
#include "session/Simulation.h"
#include "ui/classroom/ActionTable.h"
#include "ui/common/Announce.h"
#include "ui/common/Panel.h"
#include "ui/common/RememberedWindow.h"
#include "ui/common/Settings.h"
#include "ui/cycle/BenchFiguresView.h"
#include "ui/cycle/CycleAccess.h"
#include "ui/cycle/CycleBalanceView.h"
#include "ui/cycle/CycleDiagram.h"
#include "ui/cycle/ModelNotes.h"
#include "ui/i18n/Language.h"
#include "ui/projection/Zoom.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

TCycleWindow::TCycleWindow(TSimulation& Session, QWidget& Main)
    : QWidget(nullptr, Qt::Window)
    , FSession(Session)
    , FForm(Main) {
    setObjectName("CycleWindow");
    // Closing the main window ends the program even while this one is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    FRecorder.Reset(*Session.FEngine);

    Diagram = new TCycleDiagram(FRecorder, this);
    Balance = new TCycleBalanceView(this);
    ShowIdeal = new QCheckBox(this);
    ShowIdeal->setChecked(true);
    connect(ShowIdeal, &QCheckBox::toggled, this, [this](bool On) { Diagram->SetShowIdeal(On); });

    PinButton = new QPushButton(this);
    UnpinButton = new QPushButton(this);
    UnpinMenu = new QMenu(UnpinButton);
    UnpinButton->setMenu(UnpinMenu);
    connect(PinButton, &QPushButton::clicked, this, [this] { Pin(); });
    auto* PinRow = new QHBoxLayout;
    PinRow->addWidget(PinButton);
    PinRow->addWidget(UnpinButton);
    PinRow->addStretch();

    auto* Side = new QVBoxLayout;
    Side->addWidget(ShowIdeal);
    Side->addLayout(PinRow);
    Side->addWidget(Balance);
    BenchFigures = new TBenchFiguresView(this);
    BenchFigures->hide();
    Side->addWidget(BenchFigures);
    ModelNotes = new TModelNotes(this);
    ModelNotes->Show(Session.FEngine->Options(), TEnergyBalance{});
    ModelNotes->WrapIn(Side);
    Side->addWidget(ModelNotes, 1); // the room the balance leaves
    // The balance sets the column's width, at which the notes wrap.
    connect(Balance, &TCycleBalanceView::Changed, ModelNotes,
            [this] { ModelNotes->updateGeometry(); });
    Side->addStretch();
    auto* Layout = new QHBoxLayout(this);
    Layout->addWidget(Diagram, 1);
    Layout->addLayout(Side, 0);
    OnLanguageChange(*this, [this] { Retranslate(); });
    ShowPins();
    SetZoom(1);
    if (const TBenchEngine* Bench = Session.Bench()) {
        BenchReplaced(*Bench); // opened on the bench
    }
    Session.AddObserver(this);
    RememberClosing(*this, Main, SettingKeys::CycleWindowOpen);
    InstallCycleAccess(*this);
}

void TCycleWindow::Retranslate() {
    setWindowTitle(tr("Диаграмма цикла"));
    ShowIdeal->setText(tr("Идеальный цикл Отто (пунктир)"));
    ShowIdeal->setToolTip(tr("Та же степень сжатия, тот же заряд в начале сжатия и та же "
                             "подведённая теплота"));
    ShowIdeal->setAccessibleDescription(
        tr("Показывает поверх петли двигателя идеальный цикл Отто пунктиром: та же "
           "степень сжатия, тот же заряд в начале сжатия и та же подведённая теплота"));
    PinButton->setText(tr("&Закрепить цикл"));
    PinButton->setAccessibleName(tr("Закрепить цикл"));
    PinButton->setAccessibleDescription(
        tr("Оставляет последний полный цикл на диаграмме и в таблице баланса для сравнения, "
           "до четырёх циклов"));
    UnpinButton->setText(tr("&Открепить"));
    UnpinButton->setAccessibleName(tr("Открепить"));
    UnpinButton->setAccessibleDescription(tr("Убирает один закреплённый цикл или все"));
    ShowPins();
    Diagram->setAccessibleName(tr("Диаграмма цикла"));
    Diagram->setAccessibleDescription(
        tr("Давление в атмосферах в зависимости от объёма в литрах за весь цикл двигателя, "
           "по тактам, с работой газа и насосными потерями"));
    if (OpenButton != nullptr) {
        OpenButton->setToolTip(tr("Диаграмма цикла (F9)"));
        OpenButton->setAccessibleName(tr("Диаграмма цикла"));
        OpenButton->setAccessibleDescription(
            tr("Открывает окно с полной PV-диаграммой цикла и балансом энергии (F9)"));
    }
}

TCycleWindow::~TCycleWindow() { FSession.RemoveObserver(this); }

void TCycleWindow::EngineStepped(const TCarbEngine& Engine) {
    FRecorder.Stepped(Engine);
    ScheduleRefresh();
}

void TCycleWindow::EngineStrokeEntered(const TCarbEngine& Engine) {
    if (Engine.FStroke == stPower) {
        FBurning = {Engine.FCompression, Engine.FAdvance, Engine.FThrottle};
    } else if (Engine.FStroke == stIntake) {
        FLastSettings = FBurning;
    }
    FRecorder.StrokeEntered(Engine);
    ScheduleRefresh();
}

void TCycleWindow::EngineReplaced(const TCarbEngine& Engine) {
    FRecorder.Reset(Engine);
    ScheduleRefresh();
}

void TCycleWindow::EngineOptionsChanged(const TEngineOptions& Options) {
    ModelNotes->Show(Options, TEnergyBalance{});
}

void TCycleWindow::BenchReplaced(const TBenchEngine& Engine) {
    FRecorder.ResetBench(Engine);
    ShowModelParts(true);
    BenchFigures->SetCycle(nullptr);
    ScheduleRefresh();
}

void TCycleWindow::BenchStepped(const TBenchEngine& Engine) {
    FRecorder.BenchStepped(Engine);
    ScheduleRefresh();
}

void TCycleWindow::BenchCycleCompleted(const TBenchEngine& Engine) {
    FRecorder.BenchCycleCompleted(Engine);
    BenchFigures->SetCycle(&Engine.LastCycle());
}

void TCycleWindow::BenchLeft() { ShowModelParts(false); }

void TCycleWindow::ShowModelParts(bool Bench) {
    BenchFigures->setVisible(Bench);
    Balance->setVisible(!Bench);
    ModelNotes->setVisible(!Bench);
    // The other models' ideal cycle and pins: the bench's loop has neither.
    ShowIdeal->setVisible(!Bench);
    PinButton->setVisible(!Bench);
    UnpinButton->setVisible(!Bench);
    Diagram->SetShowIdeal(!Bench && ShowIdeal->isChecked());
}

// One redraw for all the steps of a tick: it runs when the tick has returned to the event loop.
void TCycleWindow::ScheduleRefresh() {
    if (FRefreshPending || !isVisible()) {
        return;
    }
    FRefreshPending = true;
    QTimer::singleShot(0, this, [this] { Refresh(); });
}

void TCycleWindow::Refresh() {
    FRefreshPending = false;
    RefreshBalance();
    Diagram->Refresh();
}

void TCycleWindow::RefreshBalance() {
    if (FShownCycle != FRecorder.CycleVersion()) {
        FShownCycle = FRecorder.CycleVersion();
        const TEnergyBalance Shown =
            FRecorder.HasComplete() ? EnergyBalance(FRecorder.LastComplete()) : TEnergyBalance{};
        if (FSession.Bench() == nullptr) {
            Balance->SetBalance(Shown);
            ModelNotes->Show(FSession.FEngine->Options(), Shown);
        }
    }
}

bool TCycleWindow::Pin() {
    if (!FRecorder.HasComplete() || FPins.size() >= MaxPins) {
        return false;
    }
    TPinnedCycle Pinned;
    Pinned.Cycle = FRecorder.LastComplete();
    Pinned.Balance = EnergyBalance(Pinned.Cycle);
    Pinned.Settings = FLastSettings;
    Pinned.Settings.Ratio = Pinned.Cycle.Marks.Ratio;
    // The first free place, so that the others keep their colours.
    for (int Slot = 0; Slot < static_cast<int>(MaxPins); ++Slot) {
        if (std::none_of(FPins.begin(), FPins.end(),
                         [Slot](const TPinnedCycle& P) { return P.Slot == Slot; })) {
            Pinned.Slot = Slot;
            break;
        }
    }
    FPins.push_back(std::move(Pinned));
    ShowPins();
    Announce(this,
             tr("Закреплён цикл %1: %2").arg(QString::number(FPins.size()), FPins.back().Label()));
    return true;
}

void TCycleWindow::Unpin(std::size_t Index) {
    if (Index < FPins.size()) {
        FPins.erase(FPins.begin() + static_cast<std::ptrdiff_t>(Index));
        ShowPins();
        Announce(this, tr("Цикл откреплён, закреплённых циклов: %1").arg(FPins.size()));
    }
}

void TCycleWindow::UnpinAll() {
    FPins.clear();
    ShowPins();
    Announce(this, tr("Цикл откреплён, закреплённых циклов: %1").arg(0));
}

void TCycleWindow::ShowPins() {
    Diagram->SetPins(FPins);
    Balance->SetPins(FPins);
    UnpinMenu->clear();
    for (std::size_t I = 0; I < FPins.size(); ++I) {
        QAction* Item = UnpinMenu->addAction(
            tr("Открепить %1: %2").arg(QString::number(I + 1), FPins[I].Label()));
        connect(Item, &QAction::triggered, this, [this, I] { Unpin(I); });
    }
    if (!FPins.empty()) {
        UnpinMenu->addSeparator();
        connect(UnpinMenu->addAction(tr("Открепить все")), &QAction::triggered, this,
                [this] { UnpinAll(); });
    }
    PinButton->setEnabled(FPins.size() < MaxPins);
    UnpinButton->setEnabled(!FPins.empty());
}

void TCycleWindow::Open() {
    Settings::Write(SettingKeys::CycleWindowOpen, true);
    if (ShowAsPanel(*this)) {
        return;
    }
    if (!FPlaced) {
        // The first time beside the main window, where it hides none of the controls.
        FPlaced = true;
        PlaceBesideMain();
    }
    show();
    PresentOpenedWindow(*this);
}

void TCycleWindow::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    Refresh();
}

// A window that grew once placed (pins add columns, the figures of a first cycle are wider than
// its dashes, English texts are longer) is moved back wholly onto the screen.
void TCycleWindow::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    if (FPlaced && isVisible() && !FKeepPending) {
        FKeepPending = true;
        QTimer::singleShot(0, this, [this] {
            FKeepPending = false;
            KeepOnScreen(*this);
        });
    }
}

void TCycleWindow::SetZoom(qreal Zoom) {
    FWantedZoom = Zoom;
    ShowAtZoom(Zoom);
    if (isVisible()) {
        PlaceBesideMain();
    }
}

void TCycleWindow::ShowAtZoom(qreal Zoom) {
    FZoom = Zoom;
    QFont Font = font();
    Font.setPointSizeF(9 * Zoom);
    setFont(Font);
    Diagram->SetZoom(Zoom);
    Balance->SetZoom(Zoom);
    BenchFigures->SetZoom(Zoom);
    // The size the contents ask for (adjustSize() would hold the window to two thirds of the
    // screen and cut the notes off); PlaceBesideMain keeps it on the screen.
    ModelNotes->updateGeometry(); // they wrap at the balance's new width
    layout()->activate();
    if (isWindow()) {
        resize(sizeHint());
    } else {
        updateGeometry(); // its panel sizes it
    }
}

// Where the screen is too narrow for both, it is kept on the screen, covering as little of the
// main window's left side (the cylinder) as it can.
void TCycleWindow::PlaceBesideMain() {
    if (!isWindow()) {
        return; // its panel has its place
    }
    // A window larger than the screen even at its smallest takes the next smaller zoom; a
    // larger screen gives it back the main window's.
    const QRect Area = AvailableArea(FForm);
    const QSize Border = frameGeometry().size() - geometry().size();
    const auto Fits = [&] {
        const QSize Least = minimumSizeHint().expandedTo(minimumSize()) + Border;
        return Area.isEmpty() || (Least.width() <= Area.width() && Least.height() <= Area.height());
    };
    if (FZoom != FWantedZoom) {
        ShowAtZoom(FWantedZoom);
    }
    while (!Fits() && FZoom > ZoomSteps[0]) {
        const auto* Below = std::lower_bound(std::begin(ZoomSteps), std::end(ZoomSteps), FZoom);
        ShowAtZoom(*(Below - 1));
    }
    KeepOnScreen(*this); // no larger than the screen, as far as its minimum allows
    const QRect Frame = frameGeometry();
    const QPoint At = BesidePosition(FForm.frameGeometry(), Frame.size(), AvailableArea(FForm));
    // move() places the frame's corner; the frame's offset from the window stays as it is.
    move(At);
}

QIcon TCycleWindow::LoopIcon() {
    QPixmap Face(30, 30);
    Face.fill(Qt::transparent);
    QPainter Painter(&Face);
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.setPen(QPen(Qt::black, 1.5));
    Painter.drawLine(QPointF(3, 2), QPointF(3, 27));
    Painter.drawLine(QPointF(3, 27), QPointF(28, 27));
    // Compression rising to the left, the jump of ignition, expansion falling to the right.
    QPainterPath Loop(QPointF(26, 22));
    Loop.cubicTo(QPointF(14, 21), QPointF(9, 17), QPointF(7, 11));
    Loop.lineTo(QPointF(7, 4));
    Loop.cubicTo(QPointF(10, 12), QPointF(17, 16), QPointF(26, 17));
    Loop.closeSubpath();
    Painter.setBrush(QColor(120, 200, 120));
    Painter.setPen(QPen(QColor(200, 30, 30), 1.6));
    Painter.drawPath(Loop);
    return QIcon(Face);
}

std::unique_ptr<TCycleWindow> InstallCycleWindow(TSimulation& Session, QWidget& Main,
                                                 TActionTable& Actions, QMenu& ViewMenu,
                                                 QWidget& Client) {
    auto Window = std::make_unique<TCycleWindow>(Session, Main);
    TCycleWindow* const Cycle = Window.get();
    Cycle->ViewAction = Actions.Bind(TActionId::CycleWindow, Cycle, [Cycle] { Cycle->Open(); });
    ViewMenu.addAction(Cycle->ViewAction);
    Cycle->OpenButton = new QToolButton(&Client);
    Cycle->OpenButton->setObjectName("CycleWindowButton");
    Cycle->OpenButton->setGeometry(560, 336, 40, 40);
    Cycle->OpenButton->setAutoRaise(true);
    Cycle->OpenButton->setIcon(TCycleWindow::LoopIcon());
    Cycle->OpenButton->setIconSize(QSize(30, 30));
    Cycle->Retranslate();
    Cycle->OpenButton->show();
    QObject::connect(Cycle->OpenButton, &QToolButton::clicked, Cycle, [Cycle] { Cycle->Open(); });
    if (Settings::Read(SettingKeys::CycleWindowOpen)) {
        // Once the main window is up at its zoom, so the cycle window finds its place beside it.
        QTimer::singleShot(0, Cycle, [Cycle] { Cycle->Open(); });
    }
    return Window;
}

// The moc output compiles here rather than in the target's one file of mocs, which would
// otherwise rebuild whenever a header this one includes changes.
#include "moc_CycleWindow.cpp"
