#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <functional>
#include <string>

// Reading the compiled-in pictures back, pixel by pixel.

// ":/images/NAME.png" as RGB32; a null image when absent.
QImage LoadPicture(const std::string& Name);

// Where the test run asked the generator to draw (--generated=DIR); empty when not given.
const QString& GeneratedDir();
void SetGeneratedDir(const QString& Dir);

inline bool IsBlack(QRgb Pixel) { return (Pixel & 0xFFFFFFu) == 0; }

// Pixels of Area (clipped to the picture) that satisfy Test.
int CountPixels(const QImage& Picture, const QRect& Area, const std::function<bool(QRgb)>& Test);
inline int CountShown(const QImage& Picture, const QRect& Area) {
    return CountPixels(Picture, Area, [](QRgb Pixel) { return !IsBlack(Pixel); });
}
inline bool AllBlack(const QImage& Picture, const QRect& Area) {
    return CountShown(Picture, Area) == 0;
}

// Frame Index of a one-row strip.
inline QImage Frame(const QImage& Strip, int FrameWidth, int Index) {
    return Strip.copy(Index * FrameWidth, 0, FrameWidth, Strip.height());
}

// "(x, y)" of the first pixel where two same-sized pictures differ; empty when equal.
std::string FirstDifference(const QImage& A, const QImage& B);
