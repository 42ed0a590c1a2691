#pragma once

#include "platform/Colors.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class QPainter;
class QFont;
class QFontMetrics;

enum TBrushStyle { bsSolid, bsClear };
enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

// Stands in for the classic 8-point dialog font; has Cyrillic.
inline constexpr const char* DefaultFontName = "Liberation Sans";

struct TCanvasPen {
    TColor Color = clBlack;
    int Width = 1;
};

struct TCanvasBrush {
    TBrushStyle Style = bsSolid;
    TColor Color = clWhite;
};

struct TCanvasFont {
    QString Name = QString::fromLatin1(DefaultFontName);
    int Size = 8;
    TFontStyles Style = 0;
    TColor Color = clBlack;
};

class TDirectDrawSurface;

// The drawing tools of one surface. Made once per surface and kept, so pen, brush and font keep
// their values from frame to frame. A QPainter may stay open between the first text call and
// Release.
class TDirectDrawSurfaceCanvas {
public:
    explicit TDirectDrawSurfaceCanvas(TDirectDrawSurface& Owner);
    ~TDirectDrawSurfaceCanvas();
    TDirectDrawSurfaceCanvas(const TDirectDrawSurfaceCanvas&) = delete;
    TDirectDrawSurfaceCanvas& operator=(const TDirectDrawSurfaceCanvas&) = delete;

    TCanvasPen Pen;
    TCanvasBrush Brush;
    TCanvasFont Font;

    void MoveTo(int X, int Y);
    // Draws from the pen position to (X, Y), the end pixel excluded; the pen then rests at (X, Y).
    void LineTo(int X, int Y);
    // (X, Y) is the top-left corner of the text's line box.
    void TextOut(int X, int Y, const QString& Text);
    int TextWidth(const QString& Text);
    int TextHeight(const QString& Text);
    // Ends any open painter; harmless when none is open.
    void Release();
    bool Active() const;

    // The pen position that MoveTo, LineTo and TextOut leave.
    int PenX() const { return FPenX; }
    int PenY() const { return FPenY; }

private:
    QPainter& Painter();
    QFont CurrentFont() const;
    void ThinLine(int X0, int Y0, int X1, int Y1);
    void WideLine(int X0, int Y0, int X1, int Y1);

    TDirectDrawSurface& FOwner;
    std::unique_ptr<QPainter> FPainter;
    int FPenX = 0;
    int FPenY = 0;
    // The last font asked for and its metrics: looking a font up costs more than drawing a line
    // of text, and the tick writes eleven lines in three fonts.
    QString FCachedName;
    int FCachedSize = 0;
    TFontStyles FCachedStyle = 0;
    std::unique_ptr<QFont> FCachedFont;
    std::unique_ptr<QFontMetrics> FCachedMetrics;
    const QFontMetrics& Metrics();
};

// The back surface: an RGB32 image at 96 dpi with its canvas. At a scale above 1 (zoom) the
// image holds Scale times as many device pixels each way, with that device pixel ratio: every
// drawing call still takes the logical coordinates, and text and lines come out at the finer
// resolution.
class TDirectDrawSurface {
public:
    TDirectDrawSurface(int Width, int Height, qreal Scale = 1);
    ~TDirectDrawSurface();
    TDirectDrawSurface(const TDirectDrawSurface&) = delete;
    TDirectDrawSurface& operator=(const TDirectDrawSurface&) = delete;

    // The logical size.
    int Width() const;
    int Height() const;
    qreal Scale() const { return FScale; }
    // Reallocates the image at another scale, with the old picture enlarged without smoothing;
    // the canvas and its pen, brush and font stay.
    void SetScale(qreal Value);
    // The first device pixel of logical column or row V: looked up for the surface's own
    // columns and rows (and the one past them), computed for any other.
    int DevicePos(int V) const {
        return static_cast<std::size_t>(V) < FDevicePos.size() ? FDevicePos[V] : ScaledPos(V);
    }
    // Fills the whole surface; Fill(0) is black.
    void Fill(TColor Pixel);
    TDirectDrawSurfaceCanvas& Canvas();
    QImage& Image();
    const QImage& Image() const;
    // The logical pixel (X, Y), read at its first device pixel; out-of-range coordinates read
    // as 0.
    TColor Pixels(int X, int Y) const;
    // The image (device pixels) for writing pixels directly, safe to write while the canvas's
    // painter is open.
    QImage& WritableImage();
    // Hands the picture over to Presented and takes Presented's pixels for its own: the two
    // pictures must differ in the device rows First..Last only. Those rows are copied back from
    // Presented when the surface is next read or drawn on, unless a Fill replaces them first;
    // until then Presented must stay alive and unchanged. Presented keeps its device pixel ratio.
    void HandOver(QImage& Presented, int First, int Last);

private:
    int ScaledPos(int V) const;
    void MapDevicePositions();
    // Copies the rows HandOver left behind back into the image.
    void Refresh() const;

    int FWidth;
    int FHeight;
    qreal FScale = 1;
    // DevicePos of 0 .. max(FWidth, FHeight) + 1 at FScale: a sprite copy asks for every row and
    // column it covers, and the rounding is dear next to the copy.
    std::vector<int> FDevicePos;
    // Brought up to date from FStaleFrom by the first read after a HandOver: logically constant.
    mutable QImage FImage;
    mutable const QImage* FStaleFrom = nullptr;
    int FStaleFirst = 0;
    int FStaleLast = -1;
    std::unique_ptr<TDirectDrawSurfaceCanvas> FCanvas;
};

// A fixed-size widget with a back surface; Flip presents it in one repaint.
class TDXDraw : public QWidget {
    Q_OBJECT
public:
    TDXDraw(int SurfaceWidth, int SurfaceHeight, QWidget* Parent = nullptr);
    ~TDXDraw() override;

    bool CanDraw() const;
    bool Initialized() const;
    void Finalize();
    void Initialize();
    TDirectDrawSurface& Surface();
    const TDirectDrawSurface& Surface() const;
    // Presents the back surface; only the rows that changed are repainted.
    void Flip();
    // The presented picture, in device pixels.
    const QImage& Presented() const;
    // Zoom: the widget grows by Scale and the back surface holds that many device pixels.
    void SetScale(qreal Value);
    qreal Scale() const;
    int FlipCount() const;

protected:
    void paintEvent(QPaintEvent* Event) override;
    // A focused surface shows a frame over the picture; the picture itself is not touched.
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;

private:
    int FSurfaceWidth;
    int FSurfaceHeight;
    bool FInitialized = false;
    std::unique_ptr<TDirectDrawSurface> FSurface;
    QImage FPresented;
    int FFlipCount = 0;
};
