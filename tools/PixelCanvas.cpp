/*
 * Integer colour arithmetic, a clipped pixel canvas and a seeded number generator for drawing
 * pictures. FillRect writes through Plot, which clips, clamps and lifts black, so after
 * construction only Clear puts black back. At also reads black outside the canvas.
 */
#include "PixelCanvas.h"

#include <algorithm>

namespace {

int Clamp255(int Value) { return std::clamp(Value, 0, 255); }

int MixChannel(int A, int B, int Num, int Den) {
    // Adding Den / 2 before dividing rounds to nearest: 0 and 255 at 1/2 give 256 / 2 = 128. Den
    // must be positive.
    return (A * (Den - Num) + B * Num + Den / 2) / Den;
}

} // namespace

TRgb Mix(TRgb A, TRgb B, int Num, int Den) {
    Num = std::clamp(Num, 0, Den);
    return {MixChannel(A.R, B.R, Num, Den), MixChannel(A.G, B.G, Num, Den),
            MixChannel(A.B, B.B, Num, Den)};
}

TRgb Scale(TRgb Colour, int Percent) {
    const auto Channel = [Percent](int Value) { return Clamp255((Value * Percent + 50) / 100); };
    return {Channel(Colour.R), Channel(Colour.G), Channel(Colour.B)};
}

TPixelCanvas::TPixelCanvas(int Width, int Height)
    : FImage(Width, Height, QImage::Format_RGB32) {
    FImage.fill(qRgb(0, 0, 0));
}

void TPixelCanvas::Plot(int X, int Y, TRgb Colour) {
    if (!Contains(X, Y)) {
        return;
    }
    int R = Clamp255(Colour.R);
    int G = Clamp255(Colour.G);
    int B = Clamp255(Colour.B);
    // Tested after clamping, so a colour with negative channels is lifted too.
    if (R == 0 && G == 0 && B == 0) {
        R = G = B = 1;
    }
    FImage.setPixel(X, Y, qRgb(R, G, B));
}

void TPixelCanvas::Clear(int X, int Y) {
    if (Contains(X, Y)) {
        FImage.setPixel(X, Y, qRgb(0, 0, 0));
    }
}

void TPixelCanvas::FillRect(int X0, int Y0, int X1, int Y1, TRgb Colour) {
    for (int Y = Y0; Y <= Y1; ++Y) {
        for (int X = X0; X <= X1; ++X) {
            Plot(X, Y, Colour);
        }
    }
}

TRgb TPixelCanvas::At(int X, int Y) const {
    if (!Contains(X, Y)) {
        return {};
    }
    const QRgb Value = FImage.pixel(X, Y);
    return {qRed(Value), qGreen(Value), qBlue(Value)};
}

// Xorshift maps zero to zero, so a zero state would make Next return 0 forever.
TPictureRandom::TPictureRandom(std::uint32_t Seed)
    : FState(Seed == 0 ? 0x9E3779B9u : Seed) {}

int TPictureRandom::Next(int Range) {
    // The state advances before Range is checked, so a call that returns 0 for an empty range
    // still shifts later results.
    FState ^= FState << 13;
    FState ^= FState >> 17;
    FState ^= FState << 5;
    if (Range <= 0) {
        return 0;
    }
    return static_cast<int>(FState % static_cast<std::uint32_t>(Range));
}
