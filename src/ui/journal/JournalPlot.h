#pragma once

// The journal's plot: one column against another, the journal's rows as points, the marked
// ones larger and in another colour, and the ideal Otto curve of each gas among the rows drawn
// when an efficiency is plotted against the compression ratio.

#include "ui/journal/JournalEntries.h"

#include <QList>
#include <QPointF>
#include <QStringList>
#include <QWidget>

#include <array>
#include <limits>
#include <vector>

class QAbstractGraphicsShapeItem;
class QChart;
class QGraphicsItem;
class QGraphicsSimpleTextItem;
class QChartView;
class QComboBox;
class QLabel;
class QPainter;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

class TJournalPlot : public QWidget {
    Q_OBJECT

public:
    // The unmarked cycles drawn: the latest this many (a marked one is always drawn).
    static constexpr std::size_t PlottedCycles = 1000;

    TJournalPlot(const TJournalEntries& Entries, QWidget* Parent = nullptr);

    // Draws the entries again (the window calls it at most once per frame tick).
    void Refresh();
    // Adds the points of the entries appended since the last Refresh or Append.
    void Append();
    void Retranslate();
    void SetColumns(int X, int Y);
    // The chart's texts for a projector.
    void SetZoom(qreal Zoom);
    // Narrow (a panel beside the main window's client area): the choosers and the chart may
    // shrink below their texts' widths, so that the table beside them keeps its share.
    void SetNarrow(bool Narrow);
    // The chart drawn into Target (a printed page), at a size of its own, shown or not.
    void Render(QPainter& Painter, const QRectF& Target);

    QComboBox* XColumn;
    QComboBox* YColumn;
    QChartView* View;

    // The legend's texts as drawn, one a line (tests read them).
    QStringList LegendTexts() const;
    // Where the legend's entries and the plot lie in the chart.
    QRectF LegendArea() const;
    QRectF PlotArea() const;

    // What a screen reader gets of the plot: which column against which, the points drawn and
    // the marked ones by their values, and whether the ideal curve is shown.
    QString Description() const;

    int PointCount() const;
    int MarkedCount() const;
    int IdealCount() const;
    // The ideal curve drawn for Gas (empty when none of the rows drawn ran on it).
    QList<QPointF> IdealPoints(TGas Gas) const;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    const TJournalEntries& FEntries;
    bool FStale = true;
    QChart* FChart;
    QLabel* FXLabel;
    QLabel* FYLabel;
    QScatterSeries* FPoints;
    QScatterSeries* FMarked;
    // The ideal Otto curves, one for each gas (TGas's order).
    static constexpr std::size_t GasCount = 2;
    std::array<QLineSeries*, GasCount> FIdeal{};
    QValueAxis* FAxisX;
    QValueAxis* FAxisY;

    struct TRange {
        double Low = std::numeric_limits<double>::max();
        double High = std::numeric_limits<double>::lowest();
        double Bottom = std::numeric_limits<double>::max();
        double Top = std::numeric_limits<double>::lowest();
        void Add(double X, double Y);
    };
    int FX = 0;
    int FY = 0;
    std::size_t FShown = 0;      // the entries plotted
    std::size_t FFirstPlain = 0; // the first entry whose point is drawn unmarked
    TRange FRange;               // of the points and the ideal curve
    TRange FAxesFor;             // the padded range the axes were last set to
    bool FAxesSet = false;
    unsigned FGases = 0;      // the gases of the rows drawn, a bit for each
    unsigned FIdealGases = 0; // the gases whose curves are drawn
    double FIdealEnd = 0;

    // The legend: one line for each series under the axis title, in a margin of the chart kept
    // for it, so that no entry is cut short however narrow the plot (Qt Charts puts them in one
    // row and elides what does not fit).
    struct TLegendEntry {
        QGraphicsItem* Mark;
        QGraphicsSimpleTextItem* Text;
    };
    std::vector<TLegendEntry> FLegend;
    qreal FZoom = 1;
    bool FNarrow = false;
    void HoldMinimums(); // the chart's and the choosers', for the zoom and SetNarrow
    void CreateLegend();
    void PlaceLegend();
    void NameIdealCurves();
    QString IdealName(TGas Gas) const;

    void FillChoices();
    void Draw();
    bool WantsIdeal() const;
    void DrawIdeal();
    void Collect(QList<QPointF>& Points, QList<QPointF>& Marked);
    void ShowRange();
    void Describe();
};
