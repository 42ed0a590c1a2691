// The flame puffs. The four strips are windows on one run of 31 puffs: strip S shows puffs
// 7 S .. 7 S + 9, so each strip's last three frames are the next strip's first three and the
// colours run on from stroke to stroke; only compression -> power jumps (the ignition).
#include "PixelCanvas.h"
#include "ScenePictures.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int Cell = 20;
constexpr int FramesPerStrip = 10;
constexpr int Shared = 3;
constexpr int Advance = FramesPerStrip - Shared;
constexpr int Puffs = 4 * Advance + Shared; // 31

// Core, inner ring, outer ring, rim.
using TPalette = std::array<TRgb, 4>;

struct TKey {
    int Puff;
    TPalette Colours;
};

constexpr std::array<TKey, 11> Keys{{
    {0, {TRgb{255, 255, 236}, TRgb{255, 246, 150}, TRgb{250, 214, 70}, TRgb{226, 166, 36}}},
    {2, {TRgb{255, 252, 196}, TRgb{255, 230, 104}, TRgb{242, 190, 50}, TRgb{214, 140, 30}}},
    {4, {TRgb{255, 232, 130}, TRgb{246, 192, 58}, TRgb{228, 146, 36}, TRgb{196, 92, 26}}},
    {6, {TRgb{250, 190, 76}, TRgb{234, 128, 40}, TRgb{206, 74, 28}, TRgb{160, 40, 20}}},
    {8, {TRgb{232, 84, 42}, TRgb{202, 50, 28}, TRgb{162, 30, 20}, TRgb{116, 18, 12}}},
    {12, {TRgb{184, 44, 28}, TRgb{150, 28, 18}, TRgb{118, 20, 14}, TRgb{88, 14, 10}}},
    {16, {TRgb{110, 22, 14}, TRgb{90, 16, 10}, TRgb{70, 12, 8}, TRgb{52, 9, 6}}},
    {19, {TRgb{82, 34, 14}, TRgb{68, 28, 11}, TRgb{56, 24, 9}, TRgb{44, 18, 7}}},
    {23, {TRgb{58, 56, 20}, TRgb{48, 46, 16}, TRgb{40, 38, 12}, TRgb{32, 30, 9}}},
    {26, {TRgb{84, 82, 32}, TRgb{70, 68, 26}, TRgb{58, 54, 20}, TRgb{46, 40, 15}}},
    {30, {TRgb{124, 122, 56}, TRgb{104, 102, 44}, TRgb{86, 82, 34}, TRgb{70, 58, 28}}},
}};

TPalette PaletteOf(int Puff) {
    for (std::size_t I = 1; I < Keys.size(); ++I) {
        const TKey& A = Keys[I - 1];
        const TKey& B = Keys[I];
        if (Puff <= B.Puff) {
            TPalette Palette;
            for (std::size_t Ring = 0; Ring < Palette.size(); ++Ring) {
                Palette[Ring] =
                    Mix(A.Colours[Ring], B.Colours[Ring], Puff - A.Puff, B.Puff - A.Puff);
            }
            return Palette;
        }
    }
    return Keys.back().Colours;
}

// How much of a compression puff is the dark red of the burnt gas left in the charge, in %.
int ResidueShare(int Puff) { return Puff <= 3 * Advance + 2 ? 0 : (Puff - 3 * Advance - 2) * 5; }

constexpr TRgb Residue{100, 24, 16};

// The residue lies in small clumps of 2 x 2 pixels rather than as single specks.
bool ResidueAt(int Puff, int X, int Y) {
    TPictureRandom Clump(0xC0DEu + 131u * static_cast<std::uint32_t>(Puff) +
                         17u * static_cast<std::uint32_t>(Y / 2) +
                         static_cast<std::uint32_t>(X / 2));
    Clump.Next(0);
    return Clump.Next(100) < ResidueShare(Puff);
}

void DrawPuff(TPixelCanvas& Canvas, int Left, int Puff) {
    TPictureRandom Random(0xF1A3u + 977u * static_cast<std::uint32_t>(Puff));
    const TPalette Palette = PaletteOf(Puff);
    const double Lobes = 0.35 + Random.Next(30) / 100.0;
    const double Phase = Random.Next(628) / 100.0;
    const double Phase2 = Random.Next(628) / 100.0;
    constexpr double Centre = (Cell - 1) / 2.0;
    for (int Y = 0; Y < Cell; ++Y) {
        for (int X = 0; X < Cell; ++X) {
            const double DX = X - Centre;
            const double DY = Y - Centre;
            const double Angle = std::atan2(DY, DX);
            const double Radius = std::min(9.4, 8.5 + Lobes * std::cos(3.0 * Angle + Phase) +
                                                    0.3 * std::cos(5.0 * Angle + Phase2));
            // The light comes from the upper left: the core sits a little towards it.
            const double Depth = std::hypot(DX + 1.0, DY + 1.0) / Radius;
            if (std::hypot(DX, DY) > Radius) {
                continue;
            }
            const std::size_t Ring = Depth < 0.4 ? 0 : Depth < 0.68 ? 1 : Depth < 0.9 ? 2 : 3;
            TRgb Colour = Scale(Palette[Ring], 100 + Random.Jitter(5));
            if (Ring > 0 && ResidueAt(Puff, X, Y)) {
                Colour = Scale(Residue, 100 + Random.Jitter(10));
            }
            Canvas.Plot(Left + X, Y, Colour);
        }
    }
}

} // namespace

QImage DrawFlames(int Stroke) {
    TPixelCanvas Canvas(Cell * FramesPerStrip, Cell);
    for (int Frame = 0; Frame < FramesPerStrip; ++Frame) {
        DrawPuff(Canvas, Frame * Cell, std::clamp(Stroke, 0, 3) * Advance + Frame);
    }
    return Canvas.Image();
}

static_assert(Puffs == 31);
