#pragma once

// The large PV diagram of the cycle window: the last complete cycle as a closed loop coloured by
// stroke with its area shaded, the cycle in progress over it, the current state as a dot and the
// ideal Otto cycle dashed. Litres and atmospheres, as the main window's readouts.

#include "analysis/CycleRecorder.h"
#include "analysis/IdealOttoLoop.h"
#include "ui/cycle/CyclePins.h"
#include "ui/cycle/CycleTrace.h"

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QRegion>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <vector>

class TCycleDiagram : public QWidget {
    Q_OBJECT

public:
    explicit TCycleDiagram(const TCycleRecorder& Recorder, QWidget* Parent = nullptr);

    void SetShowIdeal(bool Show);
    const TCycleRecorder& Recorder() const { return FRecorder; }
    // The pinned cycles, drawn over the live loop into the cached background (their cost is
    // paid once per change, not per tick) and named in the legend.
    void SetPins(const std::vector<TPinnedCycle>& Pins);
    const std::vector<TPinnedCycle>& Pins() const { return FPins; }
    bool ShowIdeal() const { return FShowIdeal; }
    void SetZoom(qreal Zoom);
    // Takes the recorder's state: the scale, the loop's shading and the ideal cycle.
    void Refresh();

    // The area inside the axes, and where a state (m^3, Pa) lands in it.
    QRectF PlotRect() const;
    QPointF Map(Extended Volume, Extended Pressure) const;
    double MaxLitres() const { return FMaxLitres; }
    double MaxAtmospheres() const { return FMaxAtmospheres; }
    // The last complete cycle in widget coordinates, in step order.
    std::vector<QPointF> LoopPoints() const;
    bool HasIdeal() const { return FHasIdeal; }
    // The shaded lobes' ∮P dV (J) once a redraw has shaded the last complete cycle: the
    // clockwise ones (> 0) and the counter-clockwise ones (< 0); their sum is the loop's work.
    Extended GainWork() const { return FGainWork; }
    Extended LossWork() const { return FLossWork; }
    const TIdealOttoLoop& Ideal() const { return FIdeal; }
    // The legend's box and texts, as drawn.
    QRectF LegendArea() const { return LegendBox(); }
    QStringList LegendTexts() const;

    // Whether the background (see DrawBackground) is drawn once into an image and copied on every
    // redraw; on by default, off only to compare the two ways. The pixels are the same.
    void SetCaching(bool On);
    bool Caching() const { return FCaching; }
    // How many times the background has been drawn into its image whole, and how many times a
    // completed cycle has redrawn only the band of it that the loops, their shading and the
    // ideal loop cover.
    std::uint64_t BackgroundRenders() const { return FBackgroundRenders; }
    std::uint64_t BandRenders() const { return FBandRenders; }
    // The area the last Refresh asked to redraw: all of it unless only the cycle in progress and
    // the dot moved.
    QRect DirtyArea() const { return FDirty; }

    static QColor StrokeColor(TStroke Stroke);
    static QColor GainColor();
    static QColor LossColor();

signals:
    // A new cycle has completed (or the recorder was reset), or the pins have changed.
    void LoopChanged();

protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void changeEvent(QEvent* Event) override;

private:
    const TCycleRecorder& FRecorder;
    bool FShowIdeal = true;
    std::vector<TPinnedCycle> FPins;
    qreal FZoom = 1;
    double FMaxLitres = 1;
    double FMaxAtmospheres = 1;
    double FLitreStep = 0.25;
    double FAtmosphereStep = 1;
    bool FHasIdeal = false;
    TIdealOttoLoop FIdeal;
    std::uint64_t FShadedVersion = ~std::uint64_t{0};
    QPainterPath FGain; // the lobes traversed clockwise: work done by the gas
    QPainterPath FLoss; // the lobes traversed counter-clockwise: work done on it
    Extended FGainWork = 0;
    Extended FLossWork = 0;
    std::uint64_t FIdealCycle = ~std::uint64_t{0}; // the cycle FIdeal was made for
    bool FCaching = true;
    bool FBackgroundValid = false;
    std::uint64_t FBackgroundCycle = 0;
    std::uint64_t FBackgroundRenders = 0;
    std::uint64_t FBandRenders = 0;
    // Where the pixels that depend on the last complete cycle can lie: near the loop, its lobes'
    // outlines and the ideal loop, and inside each kind of lobe.
    struct TLoopShape {
        QRegion Outlines;
        QRegion Gain;
        QRegion Loss;
        QPolygonF Ideal; // the ideal loop's outline it was made with
    };
    TLoopShape FShownShape; // as FBackground and FIdealLayer show it
    TLoopShape FNextShape;  // as the recorder's cycle gives it, made with FBand
    QRegion FBand;          // what a band update redraws, for FBandCycle and FBandIdeal
    std::uint64_t FBandCycle = ~std::uint64_t{0};
    std::uint64_t FBandIdeal = ~std::uint64_t{0};
    TLoopShape CurrentShape();
    const QRegion& ChangedBand();
    bool BandStale(QImage::Format Format) const;
    void UpdateBand();
    QImage FBackground;
    QImage FIdealLayer;  // the dashed ideal loop alone, premultiplied
    QImage FLegendPatch; // the legend over FBackground and the ideal loop
    QImage FLegendFrame; // where the patch is drawn: FBackground's legend area
    QImage FFrame;       // the picture as painted, composed where it was asked for
    QRect FLegendRect;
    QStringList FLegendTexts; // the texts FLegendPatch shows
    QRect FDirty;
    QRegion FPending; // where FFrame is not yet the picture: nowhere else
    std::uint64_t FPendingVersion = ~std::uint64_t{0}; // the recorder's, as FPending saw it
    bool FFrameValid = false;
    std::size_t FShownSamples = 0; // the samples of the cycle in progress at the last Refresh
    std::size_t FShownTail = 0;    // the sample its trace could change from then on
    // The cycle in progress and the last complete one as they are stroked on the screen.
    mutable TCycleTrace FProgressTrace;
    mutable TCycleTrace FLoopTrace;
    const TCycleTrace& TraceOf(TCycleTrace& Trace, const TCycleRecord& Cycle, bool Exact) const;
    QRectF FShownDot; // the dot's box at the last Refresh
    QRect ChangedArea();

    void UpdateScale();
    void UpdateShading();
    void InvalidateShading();
    // Under the painter's clip; the axes' numbers and titles only with Texts.
    void DrawBackground(QPainter& Painter, bool Texts = true);
    // The cycle in progress; with Near, only what reaches into it. The legend is drawn
    // unclipped, or clipped to Unclipped.
    void DrawForeground(QPainter& Painter, bool Cached, const QRegion* Near = nullptr,
                        const QRegion* Unclipped = nullptr) const;
    void ComposeFrame(const QRegion& Area);
    QRegion ComposedArea(const QRegion& Asked, bool Whole);
    QRect FramePixels(const QRect& Area) const;
    QPen IdealPen() const;
    void UpdateIdealLayer();
    QRect IdealArea() const;
    void DrawIdealLayer(QPainter& Painter) const;
    void UpdateLegendPatch();
    bool LegendPatchStale() const;
    struct TLegendEntry {
        QString Text;
        QColor Color;
        int Kind; // 0 a line, 1 a filled box, 2 a dashed line
        Qt::PenStyle Style = Qt::SolidLine;
    };
    std::vector<TLegendEntry> LegendEntries() const;
    QRectF LegendBox() const;
    // What it drew again: nothing, the band a completed cycle changed, or the whole background.
    enum class TRedraw { None, Band, Whole };
    TRedraw UpdateBackground(QImage::Format Format);
    bool BackgroundStale(QImage::Format Format) const;
    // The cycle in progress. Adds the area it drew on to Bounds. With Near, only the pixels
    // inside Near are drawn right.
    void DrawInProgress(QPainter& Painter, QRectF* Bounds = nullptr,
                        const QRegion* Near = nullptr) const;
    QPolygonF IdealOutline() const;
    void DrawAxes(class QPainter& Painter, bool Texts) const;
    // Cycle's runs, one stroke each, as Trace holds them (on a raster device; exactly on others).
    void DrawCycle(QPainter& Painter, const TCycleRecord& Cycle, TCycleTrace& Trace, qreal Width,
                   int Alpha, QRectF* Bounds = nullptr, const QRegion* Near = nullptr) const;
    static std::vector<QPolygonF> NearParts(const QPolygonF& Run, const QRegion& Area, qreal Width);
    void DrawIdeal(QPainter& Painter, const QPolygonF& Outline) const;
    void DrawPins(QPainter& Painter) const;
    void DrawLegend(QPainter& Painter) const;
};
