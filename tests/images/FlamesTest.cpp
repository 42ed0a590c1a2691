// The four flame strips: round puffs on black, chained from stroke to stroke, and the colours
// the strokes are told apart by.
#include "ImagesTestSupport.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Frame() copies 20 columns starting at Index * 20, so frame 9 is x 180 to 199 of a strip 200
// pixels wide.
constexpr int Cell = 20;
constexpr int Frames = 10;
const char* const Strips[] = {"EXPLOHIGH", "EXPLOMED", "EXPLOINC", "EXPLOCOMP"};

struct TChainCase {
    const char* From;
    const char* To;
    bool Chained; // the last three frames of From are the first three of To
};

// gtest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of the type
// it prints.
void PrintTo(const TChainCase& Case, std::ostream* Out) { *Out << Case.From << "->" << Case.To; }

class FlamesTest_Chain : public ::testing::TestWithParam<TChainCase> {};

TEST_P(FlamesTest_Chain, LastThreeFramesLeadIntoTheNextStroke) {
    const TChainCase& Case = GetParam();
    const QImage From = LoadPicture(Case.From);
    const QImage To = LoadPicture(Case.To);
    ASSERT_FALSE(From.isNull());
    ASSERT_FALSE(To.isNull());
    for (int I = 0; I < 3; ++I) {
        const std::string Difference =
            FirstDifference(Frame(From, Cell, 7 + I), Frame(To, Cell, I));
        if (Case.Chained) {
            EXPECT_EQ(Difference, "") << "frame " << 7 + I << " vs " << I;
        } else {
            // A single equal pair fails the unchained case: all three positions must differ.
            EXPECT_NE(Difference, "") << "frame " << 7 + I << " vs " << I;
        }
    }
}

// The four cases close the ring of strokes, and its one break is where compression hands over to
// power. gtest needs the generated names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Strokes, FlamesTest_Chain,
                         ::testing::Values(TChainCase{"EXPLOHIGH", "EXPLOMED", true},
                                           TChainCase{"EXPLOMED", "EXPLOINC", true},
                                           TChainCase{"EXPLOINC", "EXPLOCOMP", true},
                                           TChainCase{"EXPLOCOMP", "EXPLOHIGH", false}),
                         [](const ::testing::TestParamInfo<TChainCase>& Info) {
                             return std::string(Info.param.From) + "_" + Info.param.To;
                         });

// Ignition jumps: no compression puff is any power puff.
TEST(FlamesTest_Strips, CompressionSharesNoPuffWithPower) {
    const QImage Compression = LoadPicture("EXPLOCOMP");
    const QImage Power = LoadPicture("EXPLOHIGH");
    // All 100 pairs are compared, so a puff may not turn up at another position either; the chain
    // test looks at three fixed pairs.
    for (int A = 0; A < Frames; ++A) {
        for (int B = 0; B < Frames; ++B) {
            EXPECT_NE(FirstDifference(Frame(Compression, Cell, A), Frame(Power, Cell, B)), "")
                << A << " vs " << B;
        }
    }
}

struct TPuffCase {
    const char* Strip;
    int Index;
};

// Runs while gtest is still registering tests, so it gathers names and indexes and leaves the
// loading to the test bodies. Four strips of ten frames give 40 cases.
std::vector<TPuffCase> AllPuffs() {
    std::vector<TPuffCase> Cases;
    for (const char* Strip : Strips) {
        for (int Index = 0; Index < Frames; ++Index) {
            Cases.push_back({Strip, Index});
        }
    }
    return Cases;
}

void PrintTo(const TPuffCase& Case, std::ostream* Out) {
    *Out << Case.Strip << "[" << Case.Index << "]";
}

class FlamesTest_Puff : public ::testing::TestWithParam<TPuffCase> {};

TEST_P(FlamesTest_Puff, IsARoundPuffCentredInItsCellOnBlack) {
    const QImage Puff = Frame(LoadPicture(GetParam().Strip), Cell, GetParam().Index);
    ASSERT_EQ(Puff.size(), QSize(Cell, Cell));
    // Pixels 0 to 19 have their middle at 9.5, between pixels 9 and 10.
    constexpr double Centre = (Cell - 1) / 2.0;
    double SumX = 0;
    double SumY = 0;
    int Shown = 0;
    QRect Bounds;
    for (int Y = 0; Y < Cell; ++Y) {
        for (int X = 0; X < Cell; ++X) {
            // Below 6.5 a pixel must be lit and beyond 9.9 it must be black; the ring between is
            // free, which leaves room for a ragged outline. The corner (0, 0) lies about 13.4 away
            // and must be black, while (0, 9) at about 9.51 may be either.
            const double Distance = std::hypot(X - Centre, Y - Centre);
            const bool Lit = !IsBlack(Puff.pixel(X, Y));
            if (Distance < 6.5) {
                EXPECT_TRUE(Lit) << "hole at " << X << ", " << Y;
            }
            if (Distance > 9.9) {
                EXPECT_FALSE(Lit) << "outside the puff at " << X << ", " << Y;
            }
            if (Lit) {
                SumX += X;
                SumY += Y;
                ++Shown;
                // A default QRect is null, and uniting it with the first lit pixel gives that
                // pixel's rectangle, so Bounds needs no starting value.
                Bounds |= QRect(X, Y, 1, 1);
            }
        }
    }
    // Stops the test before the divisions below when the cell is empty.
    ASSERT_GT(Shown, 0);
    EXPECT_NEAR(SumX / Shown, Centre, 1.0);
    EXPECT_NEAR(SumY / Shown, Centre, 1.0);
    // The compulsory disc covers just x 4 to 15, 12 pixels, so this asks the puff to reach further
    // out than the hole check does.
    EXPECT_GE(Bounds.width(), 16);
    EXPECT_GE(Bounds.height(), 16);
}

TEST_P(FlamesTest_Puff, HasAFewShades) {
    const QImage Puff = Frame(LoadPicture(GetParam().Strip), Cell, GetParam().Index);
    std::vector<QRgb> Colours;
    for (int Y = 0; Y < Cell; ++Y) {
        for (int X = 0; X < Cell; ++X) {
            // The mask drops the alpha byte, so that black compares equal to 0.
            const QRgb Pixel = Puff.pixel(X, Y) & 0xFFFFFFu;
            if (Pixel != 0 && std::find(Colours.begin(), Colours.end(), Pixel) == Colours.end()) {
                Colours.push_back(Pixel);
            }
        }
    }
    EXPECT_GE(Colours.size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Strips, FlamesTest_Puff, ::testing::ValuesIn(AllPuffs()),
                         [](const ::testing::TestParamInfo<TPuffCase>& Info) {
                             return std::string(Info.param.Strip) + "_" +
                                    std::to_string(Info.param.Index);
                         });

// The average colour of a puff's lit pixels.
struct TMean {
    double R = 0;
    double G = 0;
    double B = 0;
};

// Black pixels are left out of the sums, so the mean tells the colour of the puff whatever its
// size. A frame with no lit pixel gives 0, 0, 0, which fails all the hue tests below.
TMean MeanColour(const char* Strip, int Index) {
    const QImage Puff = Frame(LoadPicture(Strip), Cell, Index);
    TMean Mean;
    int Count = 0;
    for (int Y = 0; Y < Cell; ++Y) {
        for (int X = 0; X < Cell; ++X) {
            const QRgb Pixel = Puff.pixel(X, Y);
            if (!IsBlack(Pixel)) {
                Mean.R += qRed(Pixel);
                Mean.G += qGreen(Pixel);
                Mean.B += qBlue(Pixel);
                ++Count;
            }
        }
    }
    if (Count > 0) {
        Mean.R /= Count;
        Mean.G /= Count;
        Mean.B /= Count;
    }
    return Mean;
}

struct THueCase {
    const char* Strip;
    int Index;
    const char* Looks;
    bool (*Test)(const TMean&);
};

// Blue below green gives the yellow tint: a mean of 250, 220, 120 passes, and 250, 220, 230 does
// not.
bool WhiteYellow(const TMean& C) { return C.R > 235 && C.G > 200 && C.B > 70 && C.B < C.G; }
// With red at 160, green must stay under 64 and blue under green.
bool Red(const TMean& C) { return C.R > 150 && C.R > 2.5 * C.G && C.G > C.B; }
bool VeryDarkRed(const TMean& C) { return C.R < 100 && C.R > 4 * C.G && C.R > 4 * C.B; }
// Red and green may differ either way by less than 8: 50, 45, 10 passes, since 45 is above 2.5 *
// 10.
bool VeryDarkOlive(const TMean& C) {
    return C.R < 70 && std::abs(C.R - C.G) < 8 && C.G > 2.5 * C.B;
}
bool DarkOlive(const TMean& C) { return C.R < 80 && C.R >= C.G && C.G > 2 * C.B; }
// For a green of 100, red must lie between 100 and 145 and blue below 50.
bool LighterOliveWithRed(const TMean& C) {
    return C.G > 70 && C.R > C.G && C.R < 1.45 * C.G && C.G > 2 * C.B;
}

void PrintTo(const THueCase& Case, std::ostream* Out) {
    *Out << Case.Strip << "[" << Case.Index << "] " << Case.Looks;
}

class FlamesTest_Hue : public ::testing::TestWithParam<THueCase> {};

TEST_P(FlamesTest_Hue, LooksAsTheStrokeSays) {
    const THueCase& Case = GetParam();
    const TMean Mean = MeanColour(Case.Strip, Case.Index);
    EXPECT_TRUE(Case.Test(Mean)) << Case.Strip << " frame " << Case.Index << " should be "
                                 << Case.Looks << ", mean " << Mean.R << ", " << Mean.G << ", "
                                 << Mean.B;
}

// By the chain test, EXPLOINC frame 9 is the same picture as EXPLOCOMP frame 2, so that puff has
// to satisfy both VeryDarkOlive and DarkOlive. Keep this in mind when changing either limit.
INSTANTIATE_TEST_SUITE_P(
    Strokes, FlamesTest_Hue,
    ::testing::Values(THueCase{"EXPLOHIGH", 0, "white-yellow", WhiteYellow},
                      THueCase{"EXPLOHIGH", 2, "white-yellow", WhiteYellow},
                      THueCase{"EXPLOHIGH", 9, "red", Red},
                      THueCase{"EXPLOMED", 9, "very dark red", VeryDarkRed},
                      THueCase{"EXPLOINC", 9, "very dark olive", VeryDarkOlive},
                      THueCase{"EXPLOCOMP", 2, "dark olive", DarkOlive},
                      THueCase{"EXPLOCOMP", 9, "lighter olive with red", LighterOliveWithRed}),
    [](const ::testing::TestParamInfo<THueCase>& Info) {
        return std::string(Info.param.Strip) + "_" + std::to_string(Info.param.Index);
    });

// After ignition the gas only cools: power and exhaust puffs get darker frame by frame.
TEST(FlamesTest_Strips, PowerAndExhaustPuffsDarkenSteadily) {
    std::vector<double> Brightness;
    for (int Index = 0; Index < Frames; ++Index) {
        const TMean Mean = MeanColour("EXPLOHIGH", Index);
        Brightness.push_back(Mean.R + Mean.G + Mean.B);
    }
    // Starts at 3 because frames 0 to 2 repeat the last three of EXPLOHIGH; counting them twice
    // would break the strict order. That leaves 10 + 7 = 17 values, and puff 10 in a failure
    // message is EXPLOMED frame 3.
    for (int Index = 3; Index < Frames; ++Index) {
        const TMean Mean = MeanColour("EXPLOMED", Index);
        Brightness.push_back(Mean.R + Mean.G + Mean.B);
    }
    for (std::size_t I = 1; I < Brightness.size(); ++I) {
        EXPECT_LT(Brightness[I], Brightness[I - 1]) << "puff " << I;
    }
}

} // namespace
