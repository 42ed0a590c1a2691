#pragma once

// What makes the chart window an instrument, on top of its specified chart: readable axes, the
// ideal Otto cycle beside the model (on the advance sweep also the ideal cycle with its heat
// added at the spark), the «Температура» tab, what each sweep holds fixed, the "сейчас" mark
// where the main window's engine lies on the curve (and in words where it does not), sweeps at
// the main window's settings, tooltips with exact values and moving between the points by
// keyboard.

#include "analysis/SweepFigures.h"
#include "engine/EfficiencySweep.h"

#include <QFont>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QCategoryAxis;
class QCheckBox;
class QGraphicsEllipseItem;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;
class QLabel;
class QLineSeries;
class QPushButton;
class QValueAxis;
class QWidget;
class TGraphForm;

class TGraphInstrument : public QObject {
    Q_OBJECT
public:
    // The main window's current ignition advance (0..1), or none when there is no main window.
    using TAdvanceSource = std::function<std::optional<Extended>()>;

    enum TTab { tabEfficiency = 0, tabTemperature = 1 };

    // Owned by Form, which destroys it before its own widgets.
    explicit TGraphInstrument(TGraphForm& Form);

    // In GroupBox1, under the mode buttons: «Развёртка при текущих настройках», off unless chosen
    // and remembered, and where the main window's engine is when it is not on the curve shown.
    QCheckBox* LiveBox;
    QLabel* NowNote;

    // The panel under GroupBox1. Widgets belong to the tab control.
    QWidget* Panel;
    QCheckBox* IdealBox;    // «Идеальный цикл Отто», unchecked at first
    QLabel* GammaNote;      // what gamma the ideal cycle uses, and why
    QPushButton* PngButton; // the export buttons; GraphExport does their work
    QPushButton* CsvButton;
    QPushButton* CopyButton;

    // The series the instrument adds; each is on the chart only while it is shown.
    QLineSeries* IdealSeries = nullptr;
    QLineSeries* PeakSeries = nullptr;
    QLineSeries* ExhaustSeries = nullptr;
    // The advance sweep's ideal cycle with its heat added at the spark; shown with IdealSeries.
    QLineSeries* SparkSeries = nullptr;

    // The sweep the window runs reports here: a new sweep with the settings its points hold,
    // then every point as it is computed.
    void SweepStarted(TSweepKind Kind, const TSweepSettings& Held);
    void PointAdded(const TSweepFigures& Figures);

    bool HasSweep() const { return FKind.has_value(); }
    TSweepKind Kind() const { return FKind.value_or(TSweepKind::Compression); }
    const std::vector<TSweepFigures>& Figures() const { return FFigures; }
    TTab Tab() const;

    // The bottom axis' title for the current sweep; the left axis' title for the current tab.
    QString ParameterTitle() const;
    QString ValueTitle() const;
    // The parameter of point Index as a number in the bottom axis' unit (ratio or per cent).
    double ParameterValue(int Index) const;

    // The point of the main window's setting, when the sweep has it: the same held settings and
    // the engine's own parameter one of the points'.
    std::optional<int> NowIndex() const;
    // Re-reads the main window's setting and moves the mark.
    void RefreshNow();
    static void SetAdvanceSource(TAdvanceSource Source); // empty restores reading the session

    // ---- what the sweep holds (GraphInstrumentNow.cpp) ----
    // Sweeps at the main window's settings (LiveBox).
    bool LiveSweep() const;
    // The main window's engine's settings (a fresh engine's without a session); none when the
    // advance source says there is no main window.
    std::optional<TSweepSettings> LiveSettings() const;
    // The settings the sweep shown holds.
    const TSweepSettings& Held() const { return FHeld; }
    // «при ε = 6, Г = 100 %» or «при Д = 0 %, Г = 100 %», as the chart writes under its axis;
    // empty before a sweep.
    QString HeldText() const;
    // Where the main window's engine is when the curve has no point of it, else empty.
    QString NowNoteText() const { return FNowNote; }
    // A sweep made at the main window's settings that have changed since.
    bool Stale() const;
    QGraphicsSimpleTextItem* HeldItem() const { return FHeldItem; }
    QGraphicsSimpleTextItem* SparkName() const { return FSparkName; }

    // The mark and the keyboard's point, for tests and for the picture.
    QGraphicsEllipseItem* NowMark() const { return FNowMark; }
    QGraphicsSimpleTextItem* NowText() const { return FNowText; }
    QGraphicsEllipseItem* FocusMark() const { return FFocusMark; }
    QGraphicsRectItem* FocusFrame() const { return FFocusFrame; }
    std::optional<int> FocusIndex() const { return FFocusIndex; }
    // The text of the tooltip shown last; empty when none is shown.
    const QString& TipText() const { return FTipText; }
    // What a reader was last told of the point the arrow keys reached.
    const QString& SpokenText() const { return FSpokenText; }
    // The tooltip text for point Index of Series.
    QString TipFor(const QLineSeries* Series, int Index) const;

    // Forgets the sweep shown (the test bench's chart takes the window's series): no points, no
    // mark, no tooltip, until the next SweepStarted.
    void Forget();

    // The gas of the points shown: the ideal cycle's note and hint give its gamma.
    void ShowGas(TGas Gas);

signals:
    // The «сейчас» point may have moved (RefreshNow).
    void NowChanged();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    TGas FGas = TGas::Monatomic;
    TGraphForm& FForm;
    TSweepSettings FHeld;
    QString FNowNote;
    QGraphicsSimpleTextItem* FHeldItem = nullptr;
    QGraphicsRectItem* FHeldBack = nullptr;
    QGraphicsSimpleTextItem* FSparkName = nullptr;
    QValueAxis* FLeftAxis;
    std::optional<TSweepKind> FKind;
    std::vector<TSweepFigures> FFigures;
    std::optional<int> FNowIndex;
    std::optional<int> FFocusIndex;
    QString FTipText;
    QString FSpokenText;
    QGraphicsEllipseItem* FNowMark = nullptr;
    QGraphicsSimpleTextItem* FNowText = nullptr;
    QGraphicsEllipseItem* FFocusMark = nullptr;
    QGraphicsRectItem* FFocusFrame = nullptr;
    QFont FBaseFont; // the window's font at 100 %

    void CreatePanel();
    void CreateLiveBox();
    void RetranslateLive();
    // Places the held settings' line under the bottom axis, in a strip kept for it.
    void PlaceHeld();
    // Names the spark's ideal curve beside it, where it is shown.
    void PlaceSparkName();
    // The live box's caption, broken where it needs the room.
    void WrapLiveBox();
    void CreateSeries();
    void StyleAxes();
    // The chart's own texts and lines follow the window's font, which the zoom scales.
    void StyleFonts();
    qreal Zoom() const;
    // The series' colours, the specified ones or the contrast ones.
    void StyleColours();
    void CreateMarks();
    // The texts in the chosen language, set again on every switch.
    void Retranslate();
    QCategoryAxis* BottomAxis() const;
    void ShowTab(int Index);
    void ShowSeries(QLineSeries* Series, bool Shown);
    void FillIdeal();
    void FitTemperatureAxis();
    // The series the mark and the keyboard follow on the current tab.
    QLineSeries* ModelSeries() const;
    // Where the keyboard opens the menu: at the chosen point, or the chart's centre.
    QPoint MenuPosition() const;
    std::vector<QLineSeries*> ShownSeries() const;
    void PlaceMarks();
    void Hover(const QPoint& InViewport);
    void MoveFocus(int Key);
    void ShowTip(QLineSeries* Series, int Index);
    void HideTip();
};
