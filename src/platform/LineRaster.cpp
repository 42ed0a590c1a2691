#include "platform/LineRaster.h"

#include <algorithm>

namespace {

// Lines between far-apart ints need more than 64 bits for their error terms.
__extension__ using TWide = __int128;

// The first step I in [Lo, Hi) whose minor offset is at least Bound, or Hi when none is.
std::int64_t FirstStepReaching(std::int64_t Lo, std::int64_t Hi, std::int64_t Major,
                               std::int64_t Minor, std::int64_t Bound) {
    while (Lo < Hi) {
        const std::int64_t Mid = Lo + (Hi - Lo) / 2;
        if (LineMinorOffset(Mid, Major, Minor) >= Bound) {
            Hi = Mid;
        } else {
            Lo = Mid + 1;
        }
    }
    return Lo;
}

// The steps [First, Last) of a walk from Start in direction Sign that stay inside [0, Size).
void ClipSteps(std::int64_t Start, int Sign, std::int64_t Size, std::int64_t& First,
               std::int64_t& Last) {
    // Position after I steps: Start + Sign * I.
    const std::int64_t Lo = Sign > 0 ? -Start : Start - (Size - 1);
    const std::int64_t Hi = Sign > 0 ? Size - Start : Start + 1;
    First = std::max(First, Lo);
    Last = std::min(Last, Hi);
}

std::int64_t Abs(std::int64_t V) { return V < 0 ? -V : V; }

} // namespace

std::int64_t LineMinorOffset(std::int64_t I, std::int64_t Major, std::int64_t Minor) {
    return static_cast<std::int64_t>((2 * TWide{I} * Minor + Major - 1) / (2 * TWide{Major}));
}

void RasterLine(const TPixelBlock& Block, int X0, int Y0, int X1, int Y1, std::uint32_t Color) {
    const std::int64_t Dx = std::int64_t{X1} - X0;
    const std::int64_t Dy = std::int64_t{Y1} - Y0;
    const bool XMajor = Abs(Dx) >= Abs(Dy);
    const std::int64_t Major = XMajor ? Abs(Dx) : Abs(Dy);
    if (Major == 0) {
        return; // the end pixel is excluded, and here it is the only one
    }
    const std::int64_t Minor = XMajor ? Abs(Dy) : Abs(Dx);
    const int MajorSign = (XMajor ? Dx : Dy) < 0 ? -1 : 1;
    const int MinorSign = (XMajor ? Dy : Dx) < 0 ? -1 : 1;
    const std::int64_t MajorStart = XMajor ? X0 : Y0;
    const std::int64_t MinorStart = XMajor ? Y0 : X0;
    const std::int64_t MajorSize = XMajor ? Block.Width : Block.Height;
    const std::int64_t MinorSize = XMajor ? Block.Height : Block.Width;

    // Clip by steps rather than walking pixels that lie off the block.
    std::int64_t First = 0;
    std::int64_t Last = Major;
    ClipSteps(MajorStart, MajorSign, MajorSize, First, Last);
    // The minor offset never decreases, so the steps inside the minor range are one run.
    const std::int64_t MinorLo = MinorSign > 0 ? -MinorStart : MinorStart - (MinorSize - 1);
    const std::int64_t MinorHi = MinorSign > 0 ? MinorSize - MinorStart : MinorStart + 1;
    if (First >= Last || MinorHi <= 0 || MinorLo >= MinorHi) {
        return;
    }
    First = std::max(First, FirstStepReaching(First, Last, Major, Minor, MinorLo));
    Last = std::min(Last, FirstStepReaching(First, Last, Major, Minor, MinorHi));

    // LineMinorOffset(I) is the quotient of 2 I Minor + Major - 1 by 2 Major; each step adds
    // 2 Minor (at most the divisor) to the dividend, so quotient and remainder follow without
    // a division. Every term stays far inside 64 bits: the ends are ints.
    const std::int64_t Divisor = 2 * Major;
    std::int64_t Offset = LineMinorOffset(First, Major, Minor);
    std::int64_t Rest =
        static_cast<std::int64_t>((2 * TWide{First} * Minor + Major - 1) - TWide{Offset} * Divisor);
    for (std::int64_t I = First; I < Last; ++I) {
        const std::int64_t A = MajorStart + MajorSign * I;
        const std::int64_t B = MinorStart + MinorSign * Offset;
        const std::int64_t Px = XMajor ? A : B;
        const std::int64_t Py = XMajor ? B : A;
        Block.Pixels[Py * Block.Stride + Px] = Color;
        Rest += 2 * Minor;
        if (Rest >= Divisor) {
            Rest -= Divisor;
            ++Offset;
        }
    }
}
