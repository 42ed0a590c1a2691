// The thin-line rule on a plain block of pixels, without Qt.
#include "platform/LineRaster.h"

#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using TPixel = std::pair<int, int>;

// Draws with colour 7 on a zeroed block and returns the pixels that changed. Being a set, the
// result says nothing about drawing order or pixels written twice.
std::set<TPixel> Line(int X0, int Y0, int X1, int Y1, int Width = 16, int Height = 16) {
    std::vector<std::uint32_t> Pixels(static_cast<std::size_t>(Width * Height), 0);
    RasterLine({Pixels.data(), Width, Height, Width}, X0, Y0, X1, Y1, 7);
    std::set<TPixel> Drawn;
    for (int Y = 0; Y < Height; ++Y) {
        for (int X = 0; X < Width; ++X) {
            if (Pixels[static_cast<std::size_t>(Y * Width + X)] == 7) {
                Drawn.insert({X, Y});
            }
        }
    }
    return Drawn;
}

struct TTieCase {
    const char* Name;
    int X0, Y0, X1, Y1;
    std::set<TPixel> Expected;
};

// At an exact half between two rows (or columns) the pixel stays on the side of the start.
TEST(LineRasterTest, HalvesGoTowardsTheStart) {
    // The end point is missing from each expected set. From (0, 0) to (2, 1), step 1 lies half a
    // row down and stays in row 0. Over (6, 3) the offsets 0.5, 1.5 and 2.5 become 0, 1 and 2.
    const TTieCase Cases[] = {
        {"right, half a row down", 0, 0, 2, 1, {{0, 0}, {1, 0}}},
        {"right, half a row up", 0, 1, 2, 0, {{0, 1}, {1, 1}}},
        {"left, half a row up", 2, 1, 0, 0, {{2, 1}, {1, 1}}},
        {"down, half a column right", 0, 0, 1, 2, {{0, 0}, {0, 1}}},
        {"up, half a column left", 1, 2, 0, 0, {{1, 2}, {1, 1}}},
        {"three halves in a row", 0, 0, 6, 3, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
    };
    for (const TTieCase& C : Cases) {
        EXPECT_EQ(Line(C.X0, C.Y0, C.X1, C.Y1), C.Expected) << C.Name;
    }
}

TEST(LineRasterTest, MinorOffsetIsTheNearestWholeNumberWithHalvesDown) {
    struct TCase {
        std::int64_t I, Major, Minor, Offset;
    };
    const TCase Cases[] = {{0, 5, 3, 0}, {1, 2, 1, 0}, {3, 6, 3, 1},  {1, 4, 1, 0},
                           {3, 4, 1, 1}, {2, 4, 2, 1}, {5, 10, 9, 4}, {7, 10, 9, 6}};
    for (const TCase& C : Cases) {
        EXPECT_EQ(LineMinorOffset(C.I, C.Major, C.Minor), C.Offset)
            << C.I << " of " << C.Major << " by " << C.Minor;
    }
}

TEST(LineRasterTest, WritesOnlyInsideTheBlockAndHonoursTheStride) {
    // A 4 x 3 block inside rows 6 pixels wide: the two spare columns stay untouched.
    std::vector<std::uint32_t> Pixels(18, 0);
    // The last number in braces is the stride, so row 1 begins at element 6. The line is cut to
    // columns 0 to 3, elements 6 to 9.
    RasterLine({Pixels.data(), 4, 3, 6}, -5, 1, 20, 1, 9);
    const std::vector<std::uint32_t> Expected = {0, 0, 0, 0, 0, 0, 9, 9, 9,
                                                 9, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Pixels, Expected);
}

// Since the end point is left out, a line that starts on its end has no pixel left.
TEST(LineRasterTest, AZeroLengthLineDrawsNothing) { EXPECT_TRUE(Line(3, 3, 3, 3).empty()); }

// The pixels of the rule taken one step at a time, each step's offset from LineMinorOffset.
std::set<TPixel> StepByStep(int X0, int Y0, int X1, int Y1, int Width, int Height) {
    const std::int64_t Dx = std::int64_t{X1} - X0;
    const std::int64_t Dy = std::int64_t{Y1} - Y0;
    const bool XMajor = std::abs(Dx) >= std::abs(Dy);
    const std::int64_t Major = XMajor ? std::abs(Dx) : std::abs(Dy);
    const std::int64_t Minor = XMajor ? std::abs(Dy) : std::abs(Dx);
    std::set<TPixel> Drawn;
    for (std::int64_t I = 0; I < Major; ++I) {
        const std::int64_t A = (XMajor ? X0 : Y0) + ((XMajor ? Dx : Dy) < 0 ? -I : I);
        const std::int64_t Off = LineMinorOffset(I, Major, Minor);
        const std::int64_t B = (XMajor ? Y0 : X0) + ((XMajor ? Dy : Dx) < 0 ? -Off : Off);
        const std::int64_t X = XMajor ? A : B;
        const std::int64_t Y = XMajor ? B : A;
        if (X >= 0 && Y >= 0 && X < Width && Y < Height) {
            Drawn.insert({static_cast<int>(X), static_cast<int>(Y)});
        }
    }
    return Drawn;
}

// Random lines in every direction, inside the block and crossing its edges, against the rule
// taken step by step.
TEST(LineRasterTest, EveryPixelFollowsTheStepByStepRule) {
    std::mt19937 Random(35);
    std::uniform_int_distribution<int> Near(-60, 100);
    for (int Case = 0; Case < 3000; ++Case) {
        const int X0 = Near(Random), Y0 = Near(Random), X1 = Near(Random), Y1 = Near(Random);
        ASSERT_EQ(Line(X0, Y0, X1, Y1, 48, 40), StepByStep(X0, Y0, X1, Y1, 48, 40))
            << X0 << "," << Y0 << " to " << X1 << "," << Y1;
    }
}

// Ends far outside the block: the steps on it come out where the rule puts them.
TEST(LineRasterTest, FarAwayEndsKeepTheRuleOnTheBlock) {
    constexpr int Big = std::numeric_limits<int>::max();
    struct TCase {
        int X0, Y0, X1, Y1;
    };
    const TCase Cases[] = {{-Big, 3, Big, 20}, {-Big, -Big + 7, Big, Big}, {5, -Big, 30, Big}};
    for (const TCase& C : Cases) {
        std::set<TPixel> Expected;
        // The same line's offsets at the steps that reach the block, found from the rule itself.
        const std::int64_t Dx = std::int64_t{C.X1} - C.X0, Dy = std::int64_t{C.Y1} - C.Y0;
        const bool XMajor = std::abs(Dx) >= std::abs(Dy);
        const std::int64_t Major = XMajor ? Dx : Dy, Minor = XMajor ? Dy : Dx;
        const std::int64_t Start = XMajor ? C.X0 : C.Y0;
        for (std::int64_t A = 0; A < 48; ++A) {
            const std::int64_t I = A - Start;
            const std::int64_t B = (XMajor ? C.Y0 : C.X0) + LineMinorOffset(I, Major, Minor);
            const std::int64_t X = XMajor ? A : B, Y = XMajor ? B : A;
            if (X >= 0 && Y >= 0 && X < 48 && Y < 48) {
                Expected.insert({static_cast<int>(X), static_cast<int>(Y)});
            }
        }
        EXPECT_EQ(Line(C.X0, C.Y0, C.X1, C.Y1, 48, 48), Expected) << C.X0 << "," << C.Y0;
    }
}

} // namespace
