#pragma once

// The canvas's thin-line rule, without Qt: one pixel per step along the longer axis, the start
// pixel included and the end pixel left out, each step's minor offset the nearest whole number
// to the ideal line with halves rounded towards the start.

#include <cstddef>
#include <cstdint>

// The minor-axis offset of step I of a line with major length Major (> 0) and minor length Minor.
std::int64_t LineMinorOffset(std::int64_t I, std::int64_t Major, std::int64_t Minor);

// A block of 32-bit pixels, row after row, Stride pixels apart.
struct TPixelBlock {
    std::uint32_t* Pixels;
    int Width;
    int Height;
    std::ptrdiff_t Stride;
};

// Writes Color into the pixels of the line from (X0, Y0) to (X1, Y1) that lie on Block; the
// cost is that of the pixels on it, however far away the ends are.
void RasterLine(const TPixelBlock& Block, int X0, int Y0, int X1, int Y1, std::uint32_t Color);
