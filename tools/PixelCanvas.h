#pragma once

#include <QImage>

#include <cstdint>

// The scene's pictures are drawn pixel by pixel with integer colour arithmetic, so the
// generator writes the same pixels on every machine and every run.

// A colour as three 0..255 channels.
struct TRgb {
    int R = 0;
    int G = 0;
    int B = 0;

    bool operator==(const TRgb&) const = default;
};

constexpr TRgb Grey(int Value) { return {Value, Value, Value}; }
// A + (B - A) * Num / Den, rounded to nearest; Num in 0..Den.
TRgb Mix(TRgb A, TRgb B, int Num, int Den);
// Each channel times Percent / 100, rounded and clamped to 0..255.
TRgb Scale(TRgb Colour, int Percent);

// A picture on a black (transparent) ground. Black is the transparent colour of the scene, so
// Plot never writes it: a colour that would come out black is lifted to (1, 1, 1).
class TPixelCanvas {
public:
    TPixelCanvas(int Width, int Height);

    int Width() const { return FImage.width(); }
    int Height() const { return FImage.height(); }
    bool Contains(int X, int Y) const { return X >= 0 && Y >= 0 && X < Width() && Y < Height(); }

    // Both clip to the canvas.
    void Plot(int X, int Y, TRgb Colour);
    void Clear(int X, int Y);
    // Inclusive corners.
    void FillRect(int X0, int Y0, int X1, int Y1, TRgb Colour);
    TRgb At(int X, int Y) const;

    const QImage& Image() const { return FImage; }

private:
    QImage FImage;
};

// A small fixed-seed generator (xorshift32) for the pictures' scatter and grain; its sequence is
// defined here, unlike the standard distributions, so it never changes with the library.
class TPictureRandom {
public:
    explicit TPictureRandom(std::uint32_t Seed);
    // 0 .. Range - 1; 0 when Range <= 0.
    int Next(int Range);
    // -Spread .. Spread.
    int Jitter(int Spread) { return Next(2 * Spread + 1) - Spread; }

private:
    std::uint32_t FState;
};
