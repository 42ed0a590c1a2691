// The cylinder picture: block, head, fins, valves, electrodes and the terminal signs.
// The block and head are a cut face, shaded in bands from the outside in; the parts standing
// in front of the cut (fins, valves, electrodes) are lit from the upper left.
#include "PixelCanvas.h"
#include "ScenePictures.h"

#include <array>

namespace {

constexpr int PictureWidth = 226;
constexpr int PictureHeight = 229;
constexpr int BlockLeft = 32;
constexpr int BlockRight = 193;
constexpr int HeadTop = 24;
constexpr int HeadBottom = 50;
constexpr int BoreLeft = 59;
constexpr int BoreRight = 166;
constexpr int ChamberTop = HeadBottom + 1;
constexpr int IntakeStem = 64;
constexpr int ExhaustStem = 154;
constexpr int StemWidth = 8;
constexpr std::array<int, 4> FinTops{71, 110, 149, 190};
constexpr int FinRows = 6;
constexpr std::array<int, 2> Electrodes{80, 142};
constexpr int ElectrodeTop = 18;
constexpr int ElectrodeBottom = 60;
constexpr int SignRow = 13;

// Light outside to dark inside; widths add up to the 27-pixel wall.
constexpr std::array<int, 6> BandGreys{192, 168, 140, 107, 81, 70};
constexpr std::array<int, 6> BandWidths{5, 5, 5, 4, 4, 4};

int BandGrey(int Depth) {
    int Edge = 0;
    for (std::size_t Band = 0; Band < BandGreys.size(); ++Band) {
        Edge += BandWidths[Band];
        if (Depth < Edge) {
            return BandGreys[Band];
        }
    }
    return BandGreys.back();
}

void DrawBlock(TPixelCanvas& Canvas) {
    for (int Y = HeadTop; Y < PictureHeight; ++Y) {
        for (int X = BlockLeft; X <= BlockRight; ++X) {
            if (X >= BoreLeft && X <= BoreRight && Y >= ChamberTop) {
                continue;
            }
            // Distance from the nearest outer face gives mitred bands at the head's corners.
            const int Depth = std::min({X - BlockLeft, BlockRight - X, Y - HeadTop});
            Canvas.Plot(X, Y, Grey(BandGrey(Depth)));
        }
    }
}

// Rows of a fin lit from above; each row's first pixel counted from the wall.
constexpr std::array<int, FinRows> FinGreys{214, 198, 180, 158, 128, 100};
constexpr std::array<int, FinRows> FinShortening{2, 0, 0, 0, 0, 2};

void DrawFin(TPixelCanvas& Canvas, int Top, bool Left) {
    const int Length = BlockLeft; // from the wall to the picture's edge
    for (int Row = 0; Row < FinRows; ++Row) {
        for (int Step = 0; Step < Length - FinShortening[Row]; ++Step) {
            const int X = Left ? BlockLeft - 1 - Step : BlockRight + 1 + Step;
            int Value = FinGreys[Row];
            if (Step == Length - 1 - FinShortening[Row]) {
                Value += Left ? 18 : -22; // the tip faces the light on the left only
            }
            Canvas.Plot(X, Top + Row, Grey(Left ? Value + 4 : Value - 8));
        }
    }
    // Small fillets where the fin leaves the wall.
    const int Near = Left ? BlockLeft - 1 : BlockRight + 1;
    const int Next = Left ? BlockLeft - 2 : BlockRight + 2;
    Canvas.Plot(Near, Top - 1, Grey(204));
    Canvas.Plot(Next, Top - 1, Grey(204));
    Canvas.Plot(Near, Top - 2, Grey(198));
    Canvas.Plot(Near, Top + FinRows, Grey(112));
    Canvas.Plot(Next, Top + FinRows, Grey(112));
    Canvas.Plot(Near, Top + FinRows + 1, Grey(126));
}

// A round part lit from the left: brightest a little left of its middle.
TRgb Lit(TRgb Base, int Column, int Width) {
    static constexpr std::array<int, 8> Profile{92, 118, 130, 122, 108, 94, 80, 66};
    const int Index =
        Width <= 1 ? 2 : Column * (static_cast<int>(Profile.size()) - 1) / (Width - 1);
    return Scale(Base, Profile[static_cast<std::size_t>(Index)]);
}

void DrawStem(TPixelCanvas& Canvas, int Left, TRgb Steel) {
    for (int Y = 2; Y <= HeadBottom; ++Y) {
        for (int Column = 0; Column < StemWidth; ++Column) {
            Canvas.Plot(Left + Column, Y, Lit(Steel, Column, StemWidth));
        }
    }
    // The guide's clearance keeps the stem apart from the cut face.
    for (int Y = HeadTop; Y <= HeadBottom - 2; ++Y) {
        Canvas.Plot(Left - 1, Y, Grey(54));
        Canvas.Plot(Left + StemWidth, Y, Grey(150));
    }
}

// The spring seen from the side: slanted turns of round wire around the stem.
void DrawSpring(TPixelCanvas& Canvas, int Left, TRgb Steel) {
    constexpr int Top = 4;
    constexpr int Bottom = 20;
    constexpr int Width = 14;
    const int X0 = Left - 3;
    for (int Y = Top; Y <= Bottom; ++Y) {
        for (int Column = 0; Column < Width; ++Column) {
            // Each turn drops two rows across the stem; turns are four rows apart.
            const int Phase = ((Y - Top) * Width - 2 * Column + 4 * Width) % (4 * Width);
            if (Phase >= 2 * Width) {
                continue;
            }
            const int Shade = Phase < Width ? 112 : 76; // the wire's upper half catches the light
            Canvas.Plot(X0 + Column, Y, Scale(Lit(Steel, Column, Width), Shade));
        }
    }
}

void DrawCapAndSeat(TPixelCanvas& Canvas, int Left, TRgb Steel) {
    constexpr int Width = 16;
    const int X0 = Left - 4;
    constexpr std::array<int, 4> CapRows{122, 108, 92, 70};
    for (int Row = 0; Row < 4; ++Row) {
        const int Inset = Row == 0 ? 1 : 0;
        for (int Column = Inset; Column < Width - Inset; ++Column) {
            Canvas.Plot(X0 + Column, Row, Scale(Lit(Steel, Column, Width), CapRows[Row]));
        }
    }
    for (int Column = 0; Column < Width; ++Column) {
        Canvas.Plot(X0 + Column, 21, Scale(Lit(Steel, Column, Width), 104));
        Canvas.Plot(X0 + Column, 22, Scale(Lit(Steel, Column, Width), 72));
    }
}

// The disc just inside the chamber: a neck flaring from the stem, then 14 pixels across.
void DrawValveHead(TPixelCanvas& Canvas, int Left, TRgb Steel) {
    constexpr int Width = 14;
    constexpr std::array<int, 9> Insets{3, 3, 2, 1, 0, 0, 0, 0, 0};
    constexpr std::array<int, 9> Rows{100, 100, 114, 120, 110, 102, 98, 92, 70};
    const int X0 = Left - 3;
    for (int Row = 0; Row < 9; ++Row) {
        const std::size_t Index = static_cast<std::size_t>(Row);
        for (int Column = Insets[Index]; Column < Width - Insets[Index]; ++Column) {
            Canvas.Plot(X0 + Column, ChamberTop + Row,
                        Scale(Lit(Steel, Column, Width), Rows[Index]));
        }
    }
}

void DrawValve(TPixelCanvas& Canvas, int Left, TRgb Steel) {
    DrawStem(Canvas, Left, Steel);
    DrawSpring(Canvas, Left, Steel);
    DrawCapAndSeat(Canvas, Left, Steel);
    DrawValveHead(Canvas, Left, Steel);
}

// Copper electrodes in porcelain sleeves through the head.
void DrawElectrode(TPixelCanvas& Canvas, int Left) {
    constexpr std::array<TRgb, 3> Copper{TRgb{240, 176, 112}, TRgb{204, 124, 62},
                                         TRgb{138, 74, 34}};
    for (int Y = ElectrodeTop; Y <= ElectrodeBottom; ++Y) {
        for (int Column = 0; Column < 3; ++Column) {
            TRgb Colour = Copper[static_cast<std::size_t>(Column)];
            if (Y == ElectrodeTop || Y == ElectrodeBottom) {
                Colour = Scale(Colour, Y == ElectrodeTop ? 112 : 90);
            }
            Canvas.Plot(Left + Column, Y, Colour);
        }
    }
    for (int Y = HeadTop; Y <= HeadBottom; ++Y) {
        Canvas.Plot(Left - 1, Y, TRgb{236, 230, 210});
        Canvas.Plot(Left + 3, Y, TRgb{176, 170, 154});
    }
}

// Bars three pixels thick, lit from above.
void DrawBar(TPixelCanvas& Canvas, int X0, int Y0, int X1, int Y1) {
    constexpr std::array<TRgb, 3> Reds{TRgb{255, 112, 96}, TRgb{228, 28, 24}, TRgb{158, 14, 12}};
    for (int Y = Y0; Y <= Y1; ++Y) {
        for (int X = X0; X <= X1; ++X) {
            const int Row = Y1 - Y0 == 2 ? Y - Y0 : (X1 - X0 == 2 ? X - X0 : 1);
            Canvas.Plot(X, Y, Reds[static_cast<std::size_t>(Row)]);
        }
    }
}

void DrawSigns(TPixelCanvas& Canvas) {
    constexpr int PlusX = 89;
    constexpr int Arm = 5; // 11 pixels from end to end
    DrawBar(Canvas, PlusX - 1, SignRow - Arm, PlusX + 1, SignRow + Arm);
    DrawBar(Canvas, PlusX - Arm, SignRow - 1, PlusX + Arm, SignRow + 1);
    DrawBar(Canvas, 129, SignRow - 1, 139, SignRow + 1);
}

} // namespace

QImage DrawEngine() {
    TPixelCanvas Canvas(PictureWidth, PictureHeight);
    DrawBlock(Canvas);
    for (const int Top : FinTops) {
        DrawFin(Canvas, Top, true);
        DrawFin(Canvas, Top, false);
    }
    DrawValve(Canvas, IntakeStem, TRgb{176, 184, 200});
    DrawValve(Canvas, ExhaustStem, TRgb{194, 178, 164}); // heat-tinted
    for (const int Left : Electrodes) {
        DrawElectrode(Canvas, Left);
    }
    DrawSigns(Canvas);
    return Canvas.Image();
}
