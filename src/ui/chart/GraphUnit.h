#pragma once

// The efficiency chart window: efficiency against the compression ratio or against the ignition
// advance, one fresh engine run through one cycle per point.

#include "engine/CarbEngine.h"
#include "engine/EfficiencySweep.h"
#include "session/EngineObserver.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QCategoryAxis;
class QChartView;
class QGroupBox;
class QLabel;
class QLineSeries;
class QRadioButton;
class QShowEvent;
class QTabBar;
class TBenchChart;
class TGraphInstrument;
class TSimulation;

class TGraphForm : public QDialog, public TEngineObserver {
    Q_OBJECT
public:
    // Makes the engine of one chart point. The window uses a TObservedEngine, which also gives
    // each point's steps and temperatures; tests substitute engines of their own.
    using TEngineFactory = std::function<std::unique_ptr<TCarbEngine>()>;

    // The points' engines take Session's model options, and the mark «сейчас» shows Session's
    // setting; without a session, the specified model and the engine's defaults. The window
    // watches its session while it has one, which must outlive it (or be taken away first).
    explicit TGraphForm(TSimulation* Session = nullptr, QWidget* Parent = nullptr);
    ~TGraphForm() override;

    // The layout's components. Widgets and the series belong to the window.
    QTabBar* Tabs;        // the tab control; its page area is part of it
    QLabel* Label1;       // on Tabs
    QGroupBox* GroupBox1; // on Tabs
    QRadioButton* Cmp;    // in GroupBox1
    QRadioButton* PreDet; // in GroupBox1
    QChartView* Chart1;   // on the window, in front of the tab page
    QLineSeries* DataSeries;

    // The additions beyond the specified chart: ideal cycle, temperatures, mark, tooltips and
    // export. It belongs to the window and goes before the window's widgets do.
    TGraphInstrument* Instrument;
    // The bench's sweeps, shown in place of the others while the session runs the bench.
    TBenchChart* Bench;

    // Sweeps run when their button becomes checked. Sender is the radio button whose caption
    // titles the series. A fault of a point ends the sweep there and escapes, the points so far
    // kept; every point's engine is freed on the way.
    void CmpClick(QObject* Sender);
    void PreDetClick(QObject* Sender);

    // A mode caption longer than its button as laid out (English) widens the button within
    // «Режим»; a shorter one leaves it as it is. Runs on every showing, after the zoom.
    void FitModeCaptions();

    // An empty factory restores the default one.
    void SetEngineFactory(TEngineFactory Factory);

    TSimulation* Session() const { return FSession; }
    void SetSession(TSimulation* Session);

    void EngineStepped(const TCarbEngine&) override {}
    // The points shown, if any, are swept again with the new options.
    void EngineOptionsChanged(const TEngineOptions& Options) override;
    void BenchReplaced(const TBenchEngine& Engine) override;
    void BenchLeft() override;

protected:
    void showEvent(QShowEvent* Event) override;
    bool event(QEvent* Event) override;

private:
    TSimulation* FSession;
    TEngineFactory FEngineFactory;
    std::unique_ptr<TGraphInstrument> FInstrument;
    bool FFitted = false; // the outer size has been fitted to the platform's frame
    // The options of the points shown, which the chart's title names; none before a sweep.
    std::optional<TEngineOptions> FSwept;

    // A fresh engine with the session's model and gas.
    std::unique_ptr<TCarbEngine> MakeEngine() const;
    void CreateTabs();
    void CreateChart();
    void Sweep(TSweepKind Kind, QObject* Sender);
    // The radio button of Kind's sweep, whose caption titles its series.
    QRadioButton& ButtonOf(TSweepKind Kind) const;
    // The bottom axis that carries the points' labels.
    QCategoryAxis* BottomAxis() const;
    // Once the platform reports the frame, shrinks the client area by it, once for good.
    void FitToFrame();
};

// The one chart window; the program entry creates it hidden. Null until then.
extern TGraphForm* GraphForm;
