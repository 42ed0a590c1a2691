// The piston, the spark, the intake arrow and the chart glyph.
#include "PixelCanvas.h"
#include "ScenePictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// ---- Piston: a cut face, banded from the edge in and hatched in the core.

QImage PistonPicture() {
    constexpr int Width = 108;
    constexpr int Height = 30;
    constexpr std::array<int, 4> Bands{188, 111, 78, 37};
    constexpr int Core = 188;
    constexpr int Hatch = 37;
    constexpr int HatchPitch = 8;
    TPixelCanvas Canvas(Width, Height);
    for (int Y = 0; Y < Height; ++Y) {
        for (int X = 0; X < Width; ++X) {
            const int Depth = std::min({X, Y, Width - 1 - X, Height - 1 - Y});
            const std::size_t Band = static_cast<std::size_t>(Depth / 2);
            int Value = Core;
            if (Band < Bands.size()) {
                Value = Bands[Band];
            } else if ((X + Y) % HatchPitch == 0) {
                Value = Hatch; // lines rising to the right
            }
            Canvas.Plot(X, Y, Grey(Value));
        }
    }
    return Canvas.Image();
}

// ---- Spark: an arc between the electrode tips that brightens, thickens and breaks up.

constexpr int SparkFrame = 60;
constexpr int SparkHeight = 18;
constexpr int SparkFrames = 10;
constexpr double SparkLevel = 8.5; // the middle of row 8, just above the tips' last row
constexpr double Pi = 3.14159265358979323846;

struct TPoint {
    double X;
    double Y;
};

// The arc's path: a wave that is pinned at both tips plus a jagged random walk.
std::vector<TPoint> ArcPath(TPictureRandom& Random, double Amplitude) {
    const double Phase = Random.Next(628) / 100.0;
    const double Turns = 1.5 + Random.Next(100) / 100.0;
    std::vector<TPoint> Path;
    double Jag = 0.0;
    for (int X = 0; X <= SparkFrame; X += 3) {
        const double T = X / static_cast<double>(SparkFrame);
        const double Pinned = std::sin(Pi * T);
        Jag = std::clamp(Jag + Random.Jitter(10) / 10.0, -1.5, 1.5);
        const double Crackle = Random.Jitter(6) / 10.0; // the kinks of a discharge
        const double Y = SparkLevel + Pinned * (Amplitude * std::sin(2.0 * Pi * Turns * T + Phase) +
                                                Jag + Crackle);
        Path.push_back({static_cast<double>(X), Y});
    }
    return Path;
}

double DistanceToPath(const std::vector<TPoint>& Path, double X, double Y) {
    double Best = 1e9;
    for (std::size_t I = 1; I < Path.size(); ++I) {
        const TPoint A = Path[I - 1];
        const TPoint B = Path[I];
        const double DX = B.X - A.X;
        const double DY = B.Y - A.Y;
        const double T =
            std::clamp(((X - A.X) * DX + (Y - A.Y) * DY) / (DX * DX + DY * DY), 0.0, 1.0);
        Best = std::min(Best, std::hypot(X - (A.X + T * DX), Y - (A.Y + T * DY)));
    }
    return Best;
}

void DrawArc(TPixelCanvas& Canvas, int Frame, TPictureRandom& Random) {
    const int Step = Frame; // 0 .. 7
    const double Core = 0.55 + 0.3 * Step;
    const double Glow = 0.6 + 0.5 * Step;
    const TRgb CoreColour = Mix(TRgb{0, 130, 150}, TRgb{236, 250, 255}, Step, 7);
    const TRgb GlowColour = Mix(TRgb{0, 60, 80}, TRgb{40, 190, 230}, Step, 7);
    const std::vector<TPoint> Path = ArcPath(Random, 1.5 + 0.35 * Step);
    const int X0 = Frame * SparkFrame;
    for (int Y = 0; Y < SparkHeight; ++Y) {
        for (int X = 0; X < SparkFrame; ++X) {
            const double D = DistanceToPath(Path, X + 0.5, Y + 0.5);
            if (D <= Core) {
                Canvas.Plot(X0 + X, Y, CoreColour);
            } else if (D <= Core + Glow) {
                const int Fade = static_cast<int>(std::lround(100.0 * (D - Core) / Glow));
                const TRgb Colour = Mix(GlowColour, Scale(GlowColour, 25), Fade, 100);
                if (std::max({Colour.R, Colour.G, Colour.B}) >= 16) {
                    Canvas.Plot(X0 + X, Y, Colour);
                }
            }
        }
    }
}

// The arc has broken: dots of its light left along where it was.
void DrawSparkDots(TPixelCanvas& Canvas, int Frame, TPictureRandom& Random) {
    const std::vector<TPoint> Path = ArcPath(Random, 3.0);
    const int X0 = Frame * SparkFrame;
    constexpr std::array<TRgb, 3> Dots{TRgb{150, 240, 255}, TRgb{40, 200, 230}, TRgb{0, 120, 150}};
    for (int Dot = 0; Dot < 40; ++Dot) {
        const int X = 1 + Random.Next(SparkFrame - 2);
        const TPoint A = Path[static_cast<std::size_t>(X / 3)];
        const TPoint B = Path[static_cast<std::size_t>(X / 3 + 1)];
        const double Y = A.Y + (B.Y - A.Y) * (X % 3) / 3.0;
        const int Row = static_cast<int>(std::floor(Y)) + Random.Jitter(2);
        const TRgb Colour = Dots[static_cast<std::size_t>(Random.Next(3))];
        Canvas.Plot(X0 + X, Row, Colour);
        if (Random.Next(3) == 0) {
            Canvas.Plot(X0 + X + 1, Row, Scale(Colour, 70));
        }
    }
}

QImage SparkPicture() {
    TPixelCanvas Canvas(SparkFrame * SparkFrames, SparkHeight);
    TPictureRandom Random(0x5A7C);
    for (int Frame = 0; Frame < SparkFrames - 2; ++Frame) {
        DrawArc(Canvas, Frame, Random);
    }
    DrawSparkDots(Canvas, SparkFrames - 2, Random);
    return Canvas.Image(); // the last frame stays empty
}

// ---- Intake arrow: dark blue, pointing down into the cylinder, with a notched tail.

constexpr int ArrowFrame = 25;
constexpr int ArrowHeight = 50;

// Even-odd test of a pixel centre against the arrow's outline.
bool InsideArrow(double X, double Y) {
    static constexpr std::array<TPoint, 8> Outline{
        TPoint{6.0, 4.0},   TPoint{12.5, 10.0}, TPoint{19.0, 4.0}, TPoint{19.0, 30.0},
        TPoint{25.0, 30.0}, TPoint{12.5, 49.0}, TPoint{0.0, 30.0}, TPoint{6.0, 30.0}};
    bool Inside = false;
    for (std::size_t I = 0, J = Outline.size() - 1; I < Outline.size(); J = I++) {
        const TPoint A = Outline[I];
        const TPoint B = Outline[J];
        if ((A.Y > Y) != (B.Y > Y) && X < (B.X - A.X) * (Y - A.Y) / (B.Y - A.Y) + A.X) {
            Inside = !Inside;
        }
    }
    return Inside;
}

bool ArrowAt(int X, int Y) {
    return X >= 0 && X < ArrowFrame && Y >= 0 && Y < ArrowHeight && InsideArrow(X + 0.5, Y + 0.5);
}

QImage ArrowPicture() {
    TPixelCanvas Canvas(2 * ArrowFrame, ArrowHeight);
    const TRgb Light{58, 96, 214};
    const TRgb Dark{10, 22, 104};
    for (int Y = 0; Y < ArrowHeight; ++Y) {
        for (int X = 0; X < ArrowFrame; ++X) {
            if (!ArrowAt(X, Y)) {
                continue;
            }
            const bool Edge = !ArrowAt(X - 1, Y) || !ArrowAt(X + 1, Y) || !ArrowAt(X, Y - 1) ||
                              !ArrowAt(X, Y + 1);
            TRgb Colour = Mix(Light, Dark, 2 * X + Y, 2 * (ArrowFrame - 1) + ArrowHeight - 1);
            if (Edge) {
                // The outline is lit on the sides that face the upper left.
                const bool Lit = !ArrowAt(X - 1, Y) || !ArrowAt(X, Y - 1);
                Colour = Lit ? Grey(196) : Grey(120);
            }
            Canvas.Plot(ArrowFrame + X, Y, Colour); // frame 0 stays empty
        }
    }
    return Canvas.Image();
}

// ---- Chart glyph: a small line chart in the 16 basic colours; the first and last rows are
// the dark red the button shows transparent.

constexpr TRgb GlyphMaroon{128, 0, 0};
constexpr TRgb GlyphSilver{192, 192, 192};
constexpr TRgb GlyphGrey{128, 128, 128};
constexpr TRgb GlyphWhite{255, 255, 255};
constexpr TRgb GlyphRed{255, 0, 0};
constexpr TRgb GlyphNavy{0, 0, 128};

void GlyphLine(TPixelCanvas& Canvas, const std::vector<TPoint>& Points, TRgb Colour) {
    for (std::size_t I = 1; I < Points.size(); ++I) {
        const TPoint A = Points[I - 1];
        const TPoint B = Points[I];
        const int Steps = static_cast<int>(std::max(std::abs(B.X - A.X), std::abs(B.Y - A.Y)));
        for (int S = 0; S <= Steps; ++S) {
            const double T = Steps == 0 ? 0.0 : S / static_cast<double>(Steps);
            const int X = static_cast<int>(std::lround(A.X + (B.X - A.X) * T));
            const int Y = static_cast<int>(std::lround(A.Y + (B.Y - A.Y) * T));
            Canvas.Plot(X, Y, Colour);
            Canvas.Plot(X, Y + 1, Colour); // two pixels thick, to read at button size
        }
    }
}

QImage GlyphPicture() {
    constexpr int Size = 30;
    TPixelCanvas Canvas(Size, Size);
    Canvas.FillRect(0, 0, Size - 1, Size - 1, GlyphMaroon);
    Canvas.FillRect(0, 1, 24, Size - 2, GlyphSilver);
    Canvas.FillRect(2, 3, 22, Size - 4, GlyphGrey);
    for (int X = 3; X <= 21; X += 2) {
        Canvas.Plot(X, 14, GlyphSilver); // a dotted middle grid line
    }
    // Efficiency against compression rises and flattens; against advance it falls.
    GlyphLine(Canvas, {{3, 23}, {7, 16}, {11, 12}, {15, 9}, {21, 6}}, GlyphRed);
    GlyphLine(Canvas, {{3, 6}, {9, 10}, {15, 15}, {21, 22}}, GlyphNavy);
    // The scale strip, with a tick every fourth row.
    Canvas.FillRect(26, 1, 28, Size - 2, GlyphWhite);
    for (int Y = 3; Y <= Size - 3; Y += 4) {
        Canvas.FillRect(26, Y, 27, Y, GlyphNavy);
    }
    return Canvas.Image();
}

} // namespace

QImage DrawPiston() { return PistonPicture(); }
QImage DrawSpark() { return SparkPicture(); }
QImage DrawArrow() { return ArrowPicture(); }
QImage DrawGlyph() { return GlyphPicture(); }
