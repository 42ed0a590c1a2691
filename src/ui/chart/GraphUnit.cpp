#include "ui/chart/GraphUnit.h"

#include "analysis/SweepFigures.h"
#include "platform/Application.h"
#include "platform/Colors.h"
#include "session/Simulation.h"
#include "ui/chart/BenchChart.h"
#include "ui/chart/GraphExport.h"
#include "ui/chart/GraphInstrument.h"
#include "ui/common/ModelTexts.h"
#include "ui/common/WindowAccess.h"
#include "ui/i18n/Language.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyleOption>
#include <QTabBar>
#include <QTimer>
#include <QValueAxis>

#include <algorithm>
#include <optional>

TGraphForm* GraphForm = nullptr;

namespace {

// The window's outer size as laid out; the client area is what is left inside the frame.
constexpr QSize OuterSize(618, 444);
constexpr TColor LeftWallColor = RGB(255, 255, 128);

// The framed page below the tab strip, drawn as the style draws a tab widget's page.
class TTabPage : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter Painter(this);
        QStyleOptionTabWidgetFrame Option;
        Option.initFrom(this);
        Option.shape = QTabBar::RoundedNorth;
        Option.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
        style()->drawPrimitive(QStyle::PE_FrameTabWidget, &Option, &Painter, this);
    }
};

} // namespace

TGraphForm::TGraphForm(TSimulation* Session, QWidget* Parent)
    : QDialog(Parent)
    , FSession(Session)
    , FEngineFactory([this] { return MakeEngine(); }) {
    setWindowTitle(tr("GraphForm"));
    move(99, 88); // shown where designed, not centred
    resize(OuterSize);
    CreateTabs();
    CreateChart(); // after the tabs: in front of their page
    FInstrument = std::make_unique<TGraphInstrument>(*this);
    Instrument = FInstrument.get();
    Bench = new TBenchChart(*this);
    ConnectGraphExport(*this);
    CloseOnCtrlW(*this);
    connect(Cmp, &QRadioButton::toggled, this, [this](bool Checked) {
        if (Checked) {
            CallHandler([this] { CmpClick(Cmp); });
        }
    });
    connect(PreDet, &QRadioButton::toggled, this, [this](bool Checked) {
        if (Checked) {
            CallHandler([this] { PreDetClick(PreDet); });
        }
    });
    OnLanguageChange(*this, [this] {
        if (FSwept) {
            Chart1->chart()->setTitle(ModelTexts::Describe(*FSwept));
        }
    });
    if (FSession != nullptr) {
        FSession->AddObserver(this);
        Bench->Show(FSession->Bench() != nullptr);
    }
}

std::unique_ptr<TCarbEngine> TGraphForm::MakeEngine() const {
    return std::make_unique<TObservedEngine>(FSession != nullptr ? FSession->Options()
                                                                 : TEngineOptions{});
}

TGraphForm::~TGraphForm() { SetSession(nullptr); }

void TGraphForm::SetSession(TSimulation* Session) {
    if (FSession != nullptr) {
        FSession->RemoveObserver(this);
    }
    FSession = Session;
    if (FSession != nullptr) {
        FSession->AddObserver(this);
    }
}

void TGraphForm::EngineOptionsChanged(const TEngineOptions&) {
    // The sweep shown is made again, as its button's own handler makes it.
    if (Cmp->isChecked()) {
        CmpClick(Cmp);
    } else if (PreDet->isChecked()) {
        PreDetClick(PreDet);
    }
}

void TGraphForm::BenchReplaced(const TBenchEngine&) {
    if (!Bench->Shown()) {
        Bench->Show(true);
    } else {
        Bench->OptionsMayHaveChanged();
    }
}

void TGraphForm::BenchLeft() {
    Bench->Show(false);
    for (QRadioButton* Button : {Cmp, PreDet}) {
        // The other models' sweep shown before is made again by its button.
        if (Button->isChecked()) {
            CallHandler([this, Button] { Button == Cmp ? CmpClick(Button) : PreDetClick(Button); });
        }
    }
}

void TGraphForm::CreateTabs() {
    Tabs = new QTabBar(this);
    Tabs->setDrawBase(false);
    Tabs->setExpanding(false);
    Tabs->addTab(tr("КПД"));
    Tabs->addTab(tr("Температура"));
    Tabs->setCurrentIndex(0);
    Tabs->setGeometry(8, 8, 601, 409);
    const int StripHeight = Tabs->tabRect(0).height();
    auto* Page = new TTabPage(Tabs);
    Page->setGeometry(0, StripHeight, Tabs->width(), Tabs->height() - StripHeight);

    Label1 = new QLabel(tr("КПД()"), Tabs);
    // A label grows to its caption: the substitute font is wider than the one it was laid out for.
    Label1->setGeometry(8, 32, std::max(30, Label1->sizeHint().width()), 13);

    GroupBox1 = new QGroupBox(tr("Режим"), Tabs);
    GroupBox1->setGeometry(408, 48, 185, 161);
    // The caption sits on the frame line, so the buttons laid out 16 pixels down stay clear of it.
    GroupBox1->setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 6px; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 7px; padding: 0 1px; }"));
    Cmp = new QRadioButton(tr("КПД-сжатие"), GroupBox1);
    Cmp->setGeometry(8, 16, 113, 17);
    PreDet = new QRadioButton(tr("КПД-детонация"), GroupBox1);
    PreDet->setGeometry(8, 40, 113, 17);
}

void TGraphForm::CreateChart() {
    Chart1 = new QChartView(this);
    Chart1->setGeometry(16, 56, 393, 353);
    Chart1->setRenderHint(QPainter::Antialiasing);
    Chart1->setFrameStyle(QFrame::Panel | QFrame::Raised); // a raised panel, one pixel wide
    QChart* Chart = Chart1->chart();
    Chart->setBackgroundRoundness(0);
    Chart->layout()->setContentsMargins(0, 0, 0, 0);
    // Margins of 0 % left, top and bottom and 2 % of the width on the right.
    Chart->setMargins(QMargins(0, 0, qRound(Chart1->width() * 0.02), 0));
    Chart->setPlotAreaBackgroundBrush(QColor(ToQRgb(LeftWallColor)));
    Chart->setPlotAreaBackgroundVisible(true);
    Chart->legend()->setAlignment(Qt::AlignTop);
    Chart->legend()->setVisible(true);

    DataSeries = new QLineSeries;
    DataSeries->setName(QStringLiteral("xxx"));
    DataSeries->setPen(QPen(QColor(ToQRgb(clRed)), 2));
    DataSeries->setPointsVisible(false);
    DataSeries->setPointLabelsVisible(false);
    Chart->addSeries(DataSeries);

    // Label i ends its category at X = i and is drawn there, under the point appended i-th. The
    // categories start half a step before the first point, which keeps the line off the edges.
    auto* AxisX = new QCategoryAxis;
    AxisX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    AxisX->setStartValue(-0.5);
    AxisX->setRange(-0.5, 0.5);
    AxisX->setTruncateLabels(false);
    Chart->addAxis(AxisX, Qt::AlignBottom);
    DataSeries->attachAxis(AxisX);
    auto* AxisY = new QValueAxis;
    AxisY->setRange(0, 100); // fixed: a value outside is not shown rather than widening the axis
    AxisY->setTickCount(11);
    AxisY->setLabelFormat(QStringLiteral("%d"));
    Chart->addAxis(AxisY, Qt::AlignLeft);
    DataSeries->attachAxis(AxisY);
}

void TGraphForm::CmpClick(QObject* Sender) { Sweep(TSweepKind::Compression, Sender); }

void TGraphForm::PreDetClick(QObject* Sender) { Sweep(TSweepKind::Advance, Sender); }

QRadioButton& TGraphForm::ButtonOf(TSweepKind Kind) const {
    switch (Kind) {
    case TSweepKind::Compression:
        return *Cmp;
    case TSweepKind::Advance:
        return *PreDet;
    }
    return *Cmp;
}

void TGraphForm::SetEngineFactory(TEngineFactory Factory) {
    FEngineFactory = Factory ? std::move(Factory) : TEngineFactory([this] { return MakeEngine(); });
}

void TGraphForm::Sweep(TSweepKind Kind, QObject* Sender) {
    QCategoryAxis* Labels = BottomAxis();
    DataSeries->clear();
    for (const QString& Label : Labels->categoriesLabels()) {
        Labels->remove(Label);
    }
    const auto* Button = qobject_cast<const QRadioButton*>(Sender);
    if (Button == nullptr) {
        throw Exception("Invalid class typecast");
    }
    DataSeries->setName(Button->text());
    // Each point's engine, holding the main window's settings where the sweep is made at them.
    const std::optional<TSweepSettings> Live =
        Instrument->LiveSweep() ? Instrument->LiveSettings() : std::nullopt;
    const auto MakePoint = [&] {
        std::unique_ptr<TCarbEngine> Engine = FEngineFactory();
        if (Live) {
            HoldSweepSettings(Kind, *Live, *Engine);
        }
        return Engine;
    };
    std::unique_ptr<TCarbEngine> First = MakePoint();
    Instrument->SweepStarted(Kind, SweepSettingsOf(*First));
    const int Count = SweepPointCount(Kind);
    for (int Index = 0; Index < Count; ++Index) {
        const std::unique_ptr<TCarbEngine> Engine = First ? std::move(First) : MakePoint();
        // The options the points are computed with.
        FSwept = Engine->Options();
        Chart1->chart()->setTitle(ModelTexts::Describe(*FSwept));
        Instrument->ShowGas(Engine->Options().Gas);
        const TSweepFigures Figures = RunSweepFigures(Kind, Index, *Engine);
        const TSweepPoint& Point = Figures.Point;
        const double X = DataSeries->count();
        DataSeries->append(X, static_cast<double>(Point.Value));
        Labels->append(QString::fromStdString(Point.Label), X);
        Labels->setRange(-0.5, X + 0.5);
        Instrument->PointAdded(Figures);
    }
}

QCategoryAxis* TGraphForm::BottomAxis() const {
    return qobject_cast<QCategoryAxis*>(Chart1->chart()->axes(Qt::Horizontal).constFirst());
}

void TGraphForm::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    FitModeCaptions();
    FitToFrame();
    // Some platforms report the frame only once the window is mapped.
    QTimer::singleShot(0, this, [this] { FitToFrame(); });
    if (Bench->Shown()) {
        Instrument->Forget(); // the bench's sweeps have no «сейчас» mark; the strip is placed
        Bench->PlaceNote();
        return;
    }
    // A sweep made at the main window's settings is made again when they have changed.
    if (Instrument->Stale()) {
        CallHandler([this] { Sweep(Instrument->Kind(), &ButtonOf(Instrument->Kind())); });
    }
    Instrument->RefreshNow();
}

void TGraphForm::FitModeCaptions() {
    for (QRadioButton* Button : {Cmp, PreDet}) {
        const int Needed = std::min(Button->sizeHint().width(), GroupBox1->width() - Button->x());
        if (Button->width() < Needed) {
            Button->resize(Needed, Button->height());
        }
    }
}

bool TGraphForm::event(QEvent* Event) {
    // A window manager that frames the window late reports it with a move or resize.
    if (!FFitted && (Event->type() == QEvent::Move || Event->type() == QEvent::Resize)) {
        FitToFrame();
    }
    return QDialog::event(Event);
}

// The layout gives the outer size. Once the platform reports a frame, the client area shrinks
// by it, once: from then on the window keeps the size it has, so every opening after the first
// shows it as the first did. Where the platform reports no frame, client and outer size are
// the same. A window the user has resized keeps its size.
void TGraphForm::FitToFrame() {
    if (FFitted || !isVisible()) {
        return;
    }
    const QSize Frame = frameGeometry().size() - geometry().size();
    if (Frame.isNull()) {
        return;
    }
    FFitted = true;
    if (size() == OuterSize) {
        resize(OuterSize - Frame);
    }
}
