#pragma once

// The large PV diagram of the cycle window: the last complete cycle as a closed loop coloured by
// stroke with its area shaded, the cycle in progress over it, the current state as a dot and the
// ideal Otto cycle dashed. Litres and atmospheres, as the main window's readouts.

#include "analysis/CycleRecorder.h"
#include "analysis/IdealOttoLoop.h"

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <cstdint>
#include <vector>

class TCycleDiagram : public QWidget {
    Q_OBJECT

public:
    explicit TCycleDiagram(const TCycleRecorder& Recorder, QWidget* Parent = nullptr);

    void SetShowIdeal(bool Show);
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
    const TIdealOttoLoop& Ideal() const { return FIdeal; }

    // Whether the background (see DrawBackground) is drawn once into an image and copied on every
    // redraw; on by default, off only to compare the two ways. The pixels are the same.
    void SetCaching(bool On);
    bool Caching() const { return FCaching; }
    // How many times the background has been drawn into its image.
    std::uint64_t BackgroundRenders() const { return FBackgroundRenders; }

    static QColor StrokeColor(TStroke Stroke);
    static QColor GainColor();
    static QColor LossColor();

protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void changeEvent(QEvent* Event) override;

private:
    const TCycleRecorder& FRecorder;
    bool FShowIdeal = true;
    qreal FZoom = 1;
    double FMaxLitres = 1;
    double FMaxAtmospheres = 1;
    double FLitreStep = 0.25;
    double FAtmosphereStep = 1;
    bool FHasIdeal = false;
    TIdealOttoLoop FIdeal;
    std::uint64_t FShadedVersion = ~std::uint64_t{0};
    QPainterPath FGain; // where the loop turns clockwise: work done by the gas
    QPainterPath FLoss; // where it turns back: the pumping loss
    bool FGainPositive = true;
    std::uint64_t FIdealCycle = ~std::uint64_t{0}; // the cycle FIdeal was made for
    bool FCaching = true;
    bool FBackgroundValid = false;
    std::uint64_t FBackgroundCycle = 0;
    std::uint64_t FBackgroundRenders = 0;
    QImage FBackground;

    void UpdateScale();
    void UpdateShading();
    void InvalidateShading();
    void DrawBackground(QPainter& Painter);
    void DrawForeground(QPainter& Painter) const;
    void UpdateBackground(QImage::Format Format);
    void DrawAxes(class QPainter& Painter) const;
    void DrawCycle(QPainter& Painter, const TCycleRecord& Cycle, qreal Width, int Alpha) const;
    void DrawIdeal(QPainter& Painter) const;
    void DrawLegend(QPainter& Painter) const;
};
