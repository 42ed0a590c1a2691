#pragma once

// The chart window on the test bench: efficiency (brake and indicated) against the spark
// advance in degrees, the intake pressure, the speed and the compression ratio, each point a
// fresh bench engine run until its cycle repeats (RunBenchSweepPoint). While the bench is the
// session's model its modes stand in «Режим» in place of the other models' and the chart's
// own additions (ideal cycle, temperatures, the «сейчас» mark, export) are put away.

#include "engine/bench/BenchRun.h"

#include <QObject>
#include <QString>

#include <optional>
#include <vector>

class QLabel;
class QLineSeries;
class QRadioButton;
class QWidget;
class TGraphForm;

class TBenchChart : public QObject {
    Q_OBJECT
public:
    // Owned by Form; made after its instrument, so that its texts follow a switch of language
    // after the instrument's.
    explicit TBenchChart(TGraphForm& Form);

    struct TMode {
        TBenchSweepKind Kind;
        QRadioButton* Button;
    };
    // In «Режим», in this order: advance, throttle, speed, compression.
    std::vector<TMode> Modes;
    QWidget* ModePanel;
    // Each point a fresh run to a repeating cycle, and how many cycles that took; the settings
    // the sweep holds.
    QLabel* Note;
    QLineSeries* IndicatedSeries; // the form's DataSeries carries the brake efficiency

    bool Shown() const { return FShown; }
    // Puts the bench's modes and series in place of the other models' (or back).
    void Show(bool On);
    // Runs Kind's sweep with the session's bench options and settings.
    void Sweep(TBenchSweepKind Kind);
    std::optional<TBenchSweepKind> Kind() const { return FKind; }
    const std::vector<TBenchSweepPoint>& Points() const { return FPoints; }
    // The fewest and most cycles a point's run took; 0 before a sweep.
    int FewestCycles() const;
    int MostCycles() const;
    // The sweep shown is made again when the bench's options differ from those it was made with.
    void OptionsMayHaveChanged();
    // The note under «Режим», as wide as it (after a zoom too).
    void PlaceNote();
    // The bottom axis' title for Kind.
    static QString ParameterTitle(TBenchSweepKind Kind);

private:
    void Retranslate();
    QString HeldText() const;

    TGraphForm& FForm;
    bool FShown = false;
    std::optional<TBenchSweepKind> FKind;
    std::vector<TBenchSweepPoint> FPoints;
    TBenchOptions FOptions;
    TBenchSettings FHeld;
    QString FOtherName; // the series' name on the other models
};
