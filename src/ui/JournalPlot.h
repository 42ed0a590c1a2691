#pragma once

// The journal's plot: one column against another, the journal's rows as points, the marked
// ones larger and in another colour, and the ideal Otto curve of the gas in force when an
// efficiency is plotted against the compression ratio.

#include "ui/JournalFile.h"

#include <QWidget>

#include <vector>

class QChart;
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
    TJournalPlot(const std::vector<TJournalEntry>& Entries, QWidget* Parent = nullptr);

    // Draws the entries again (the window calls it at most once per frame tick).
    void Refresh();
    void Retranslate();
    void SetColumns(int X, int Y);
    // The chart's texts for a projector.
    void SetZoom(qreal Zoom);
    // The chart drawn into Target (a printed page), at a size of its own, shown or not.
    void Render(QPainter& Painter, const QRectF& Target);

    QComboBox* XColumn;
    QComboBox* YColumn;
    QChartView* View;

    int PointCount() const;
    int MarkedCount() const;
    int IdealCount() const;

private:
    const std::vector<TJournalEntry>& FEntries;
    QChart* FChart;
    QLabel* FXLabel;
    QLabel* FYLabel;
    QScatterSeries* FPoints;
    QScatterSeries* FMarked;
    QLineSeries* FIdeal;
    QValueAxis* FAxisX;
    QValueAxis* FAxisY;

    void FillChoices();
};
