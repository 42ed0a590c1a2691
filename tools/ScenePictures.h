#pragma once

#include <QImage>

#include <array>

// The painters of the nine pictures the simulator loads: the cylinder scene and the chart glyph.

QImage DrawEngine(); // 226 x 229, the cylinder and its head in cross-section
QImage DrawPiston(); // 108 x 30, opaque
QImage DrawSpark();  // 600 x 18, ten 60 x 18 frames; the last one empty
QImage DrawArrow();  // 50 x 50, two 25 x 50 frames; the first one empty
QImage DrawGlyph();  // 30 x 30, the chart button's glyph in the 16 basic colours
// 200 x 20, ten 20 x 20 flame puffs of one stroke: 0 power, 1 exhaust, 2 intake, 3 compression.
QImage DrawFlames(int Stroke);

struct TPicturePainter {
    const char* Name; // also the file's base name
    QImage (*Draw)();
};

// In the image list's order, the glyph last.
const std::array<TPicturePainter, 9>& ScenePictures();
