#pragma once

// The efficiency chart window: efficiency against the compression ratio or against the ignition
// advance, one fresh engine run through one cycle per point.

#include "engine/CarbEngine.h"
#include "engine/EfficiencySweep.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCategoryAxis;
class QChartView;
class QGroupBox;
class QLabel;
class QLineSeries;
class QRadioButton;
class QShowEvent;
class QTabBar;

class TGraphForm : public QDialog {
    Q_OBJECT
public:
    // Makes the engine of one chart point. The window uses plain TCarbEngine; tests substitute
    // engines of their own.
    using TEngineFactory = std::function<std::unique_ptr<TCarbEngine>()>;

    explicit TGraphForm(QWidget* Parent = nullptr);

    // The layout's components. Widgets and the series belong to the window.
    QTabBar* Tabs;        // the tab control; its page area is part of it
    QLabel* Label1;       // on Tabs
    QGroupBox* GroupBox1; // on Tabs
    QRadioButton* Cmp;    // in GroupBox1
    QRadioButton* PreDet; // in GroupBox1
    QChartView* Chart1;   // on the window, in front of the tab page
    QLineSeries* DataSeries;

    // Sweeps run when their button becomes checked. Sender is the radio button whose caption
    // titles the series. A fault of a point ends the sweep there and escapes, the points so far
    // kept; every point's engine is freed on the way.
    void CmpClick(QObject* Sender);
    void PreDetClick(QObject* Sender);

    // An empty factory restores the default one.
    void SetEngineFactory(TEngineFactory Factory);

protected:
    void showEvent(QShowEvent* Event) override;

private:
    TEngineFactory FEngineFactory;

    void CreateTabs();
    void CreateChart();
    void Sweep(TSweepKind Kind, QObject* Sender);
    // The bottom axis that carries the points' labels.
    QCategoryAxis* BottomAxis() const;
};

// The one chart window; the program entry creates it hidden. Null until then.
extern TGraphForm* GraphForm;
