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

// «Контрастные цвета»: the scene's readouts, legends, traces and axes at 7 : 1 or more against
// black. Each trace runs from its dim colour (oldest) to its bright one (newest); every colour
// between is at least as bright as the dim one in every channel, so no segment falls below 7 : 1.
inline constexpr TColor clContrastReadout = RGB(64, 255, 64);
inline constexpr TColor clContrastPiston = RGB(140, 190, 255);
inline constexpr TColor clContrastTemperature = RGB(255, 140, 140);
inline constexpr TColor clContrastAxis = RGB(176, 176, 176);
inline constexpr TColor clContrastPistonDim = RGB(96, 160, 255);
inline constexpr TColor clContrastTemperatureDim = RGB(255, 112, 112);
inline constexpr TColor clContrastPVDim = RGB(0, 200, 0);
inline constexpr TColor clContrastPVBright = RGB(128, 255, 128);

// Dim + (Bright − Dim) × Level / 255, per channel.
constexpr TColor Ramp(TColor Dim, TColor Bright, int Level) {
    const auto Mix = [Level](int A, int B) { return A + ((B - A) * Level + 127) / 255; };
    return RGB(Mix(GetRValue(Dim), GetRValue(Bright)), Mix(GetGValue(Dim), GetGValue(Bright)),
               Mix(GetBValue(Dim), GetBValue(Bright)));
}
