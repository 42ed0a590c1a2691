#pragma once

#include <QColor>

#include <cstdint>

// A colour packed as red + green * 256 + blue * 65536.
using TColor = std::uint32_t;

constexpr TColor RGB(int R, int G, int B) {
    return static_cast<TColor>(R & 0xFF) | (static_cast<TColor>(G & 0xFF) << 8) |
           (static_cast<TColor>(B & 0xFF) << 16);
}
constexpr int GetRValue(TColor Color) { return static_cast<int>(Color & 0xFF); }
constexpr int GetGValue(TColor Color) { return static_cast<int>((Color >> 8) & 0xFF); }
constexpr int GetBValue(TColor Color) { return static_cast<int>((Color >> 16) & 0xFF); }

inline constexpr TColor clBlack = RGB(0, 0, 0);
inline constexpr TColor clWhite = RGB(255, 255, 255);
inline constexpr TColor clGreen = RGB(0, 128, 0);
inline constexpr TColor clBlue = RGB(0, 0, 255);
inline constexpr TColor clRed = RGB(255, 0, 0);
inline constexpr TColor clYellow = RGB(255, 255, 0);
inline constexpr TColor clGray = RGB(128, 128, 128);

// Opaque QRgb of a colour, and back (alpha ignored).
inline QRgb ToQRgb(TColor Color) {
    return qRgb(GetRValue(Color), GetGValue(Color), GetBValue(Color));
}
inline TColor FromQRgb(QRgb Value) { return RGB(qRed(Value), qGreen(Value), qBlue(Value)); }
