/*
 * Checks what one tick of the main form does to the engine, the traces, the PV diagram, the
 * readouts and the sprites. Most tests set the Speed slider, call Tick a known number of times,
 * then read the form's fields and the pixels of its surfaces. Speed 0 is the main tool: the engine
 * stands still while the drawing goes on, so a state set by hand stays as it is and fills the
 * trace buffers. The last test uses the real frame timer, because it is about what the timer does
 * after a tick has failed.
 */
#include "MainUnitTestSupport.h"

#include "runtime/Format.h"
#include "session/TimeControl.h"
#include "support/ErrorReportGuard.h"

#include <QLocale>
#include <QStringList>
#include <QTest>

namespace {

constexpr TColor Black = 0;

// The 50 trace points span 140 pixels in 49 intervals, from x 250 to 390. Point 4 is at 4 * 140 /
// 49 = 11.4, which rounds to 11 and gives 261.
int TraceX(int K) { return 250 + static_cast<int>(Round((K * 140) * (1.0L / 49))); }
int Level(int I) { return static_cast<int>(Round(((I + 1) * 255) * (1.0L / 49))); }

class MainUnitTickTest : public MainFormTest {};

TEST_F(MainUnitTickTest, SpeedZeroRedrawsWithoutSteppingAndTheTracesFlatten) {
    Form->Speed->setValue(0);
    Tick(); // the state the next 49 ticks repeat
    const Extended Angle = Engine().FAngle, Time = Engine().FTime;
    const int Flips = Form->MainScreen->FlipCount();
    // New values enter at index 49 and move down one place a tick. The tick above put the resting
    // value there, so 49 more carry it to index 0 and all 50 entries agree.
    Tick(49);
    EXPECT_EQ(Engine().FAngle, Angle);
    EXPECT_EQ(Engine().FTime, Time);
    EXPECT_EQ(Form->MainScreen->FlipCount(), Flips + 49);
    for (int I = 1; I < 50; ++I) {
        EXPECT_EQ(Form->FPistonTrace[I], Form->FPistonTrace[0]);
        EXPECT_EQ(Form->FTempTrace[I], Form->FTempTrace[0]);
    }
    EXPECT_EQ(Form->FPistonTrace[0], 159); // top dead centre
    EXPECT_EQ(Form->FTempTrace[0], 239);   // 300 K
}

TEST_F(MainUnitTickTest, CalibrationEndsInTheTickOfTheFirstExhaustWithTheEarlierMaxima) {
    Form->Speed->setValue(100);
    Extended MaxPressure = 0, MaxVolume = 0;
    int Ticks = 0;
    while (Form->FCalibrating) {
        // Bounds the loop, so a calibration that never ends fails here instead of hanging.
        ASSERT_LT(++Ticks, 20);
        const TStroke Before = Engine().FStroke;
        Tick();
        if (Form->FCalibrating) {
            // The maxima are sampled once at the end of each tick, not at each engine step, and
            // the tick that ends calibration is left out. The form's own maxima must match
            // exactly, so they have to be gathered the same way.
            MaxPressure = std::max(MaxPressure, Engine().GetPressure());
            MaxVolume = std::max(MaxVolume, Engine().GetVolume());
            EXPECT_EQ(Form->PV->FlipCount(), 0); // not drawn while calibrating
        } else {
            EXPECT_NE(Before, stExhaust);
        }
    }
    EXPECT_EQ(Engine().FStroke, stExhaust);
    EXPECT_EQ(Form->FMaxPressure, MaxPressure);
    EXPECT_EQ(Form->FMaxVolume, MaxVolume);
    EXPECT_GT(Form->FEfficiency, 0.5L);
    // The first drawing: the origin, and one segment from it to the current state.
    EXPECT_EQ(Form->PV->FlipCount(), 1);
    for (int I = 0; I < 49; ++I) {
        EXPECT_EQ(Form->FPVPoints[I], (TPoint{10, 110}));
    }
    const TPoint Now = Form->FPVPoints[49];
    // The largest volume lies 100 pixels right of the origin, at x 110. The largest pressure lies
    // two thirds of 100 above it, at 110 - 66.7, which rounds to y 43.
    EXPECT_EQ(Now.X, Round(Engine().GetVolume() * 100 / MaxVolume + 10));
    EXPECT_EQ(Now.Y, Round(110 - (Engine().GetPressure() * 100 / MaxPressure) * (2.0L / 3)));
    EXPECT_EQ(PVPixel(10, 110), RGB(0, 255, 0)); // the bright segment starts at the origin
    EXPECT_EQ(PVPixel(10, 60), clGray);          // the pressure axis
    EXPECT_EQ(PVPixel(100, 110), clGray);        // the volume axis
    EXPECT_EQ(PVPixel(10, 10), Black);           // a line leaves out its end pixel
}

TEST_F(MainUnitTickTest, ThePVTrailBrightensAndCollapsesWhenTheEngineStands) {
    Form->Speed->setValue(100);
    while (Form->FCalibrating) {
        Tick();
    }
    Tick(60);
    const auto& Points = Form->FPVPoints;
    // A line omits its end pixel, so the pixel at point 48 belongs to the last segment, which
    // starts there at full brightness. Point 47 can be tested for its own shade only if it is a
    // different pixel; otherwise segment 48 has painted over it.
    EXPECT_EQ(PVPixel(Points[48].X, Points[48].Y), RGB(0, 255, 0));
    if (Points[47] != Points[48]) {
        EXPECT_EQ(PVPixel(Points[47].X, Points[47].Y), RGB(0, Level(47), 0));
    }
    Form->Speed->setValue(0);
    // At speed 0 each tick repeats the newest point, so 49 ticks push out the 49 older ones and
    // the trail shrinks to a single point.
    Tick(49);
    for (int I = 1; I < 50; ++I) {
        EXPECT_EQ(Form->FPVPoints[I], Form->FPVPoints[0]);
    }
}

TEST_F(MainUnitTickTest, TracesStandAtTheirXPositionsInTheirRamps) {
    Form->Speed->setValue(0);
    Tick(50); // piston at the top: y 159; 300 K: y 239
    EXPECT_EQ(TraceX(0), 250);
    EXPECT_EQ(TraceX(1), 253);
    EXPECT_EQ(TraceX(2), 256);
    EXPECT_EQ(TraceX(3), 259);
    EXPECT_EQ(TraceX(4), 261);
    EXPECT_EQ(TraceX(49), 390);
    // Point 0 is left out because the vertical axis covers it, and point 49 because it is the end
    // pixel that a line does not draw. The last lit column is therefore 389, checked below.
    for (int K = 1; K < 49; ++K) {
        EXPECT_EQ(ScreenPixel(TraceX(K), 159), RGB(0, 0, Level(K))) << K;
        EXPECT_EQ(ScreenPixel(TraceX(K), 239), RGB(Level(K), 0, 0)) << K;
        EXPECT_EQ(ScreenPixel(TraceX(K), 240), clGray) << K; // the axis under the traces
    }
    EXPECT_EQ(ScreenPixel(389, 159), RGB(0, 0, 255));
    EXPECT_EQ(ScreenPixel(389, 239), RGB(255, 0, 0));
    EXPECT_EQ(ScreenPixel(250, 159), clGray); // the vertical axis over the traces
    EXPECT_EQ(ScreenPixel(250, 200), clGray);
    EXPECT_EQ(ScreenPixel(391, 159), Black);
}

// Well above 300 K, where the trace's scale shows: 16 pixels up for every 1000 K.
TEST_F(MainUnitTickTest, TheTemperatureTraceRisesWithTheGasTemperature) {
    // Heights count up from y 239 at 300 K: 800 K is 500 above, so 8 pixels, giving 231; 3300 K is
    // 3000 above, so 48 pixels, giving 191.
    const struct {
        Extended Temperature;
        int Y;
    } Cases[] = {{800, 231}, {1300, 223}, {2300, 207}, {3300, 191}};
    Form->Speed->setValue(0);
    for (const auto& Case : Cases) {
        Engine().FTemperature = Case.Temperature;
        // Fifty ticks, not 49, because the temperature was changed by hand and no tick has
        // recorded it yet. They replace each point of the case before, down to index 0.
        Tick(50);
        EXPECT_EQ(Form->FTempTrace[49], Case.Y) << static_cast<double>(Case.Temperature);
        EXPECT_EQ(Form->FTempTrace[0], Case.Y) << static_cast<double>(Case.Temperature);
        EXPECT_EQ(ScreenPixel(389, Case.Y), RGB(255, 0, 0))
            << static_cast<double>(Case.Temperature);
    }
}

TEST_F(MainUnitTickTest, ThePistonFollowsTheCrank) {
    Form->Speed->setValue(0);
    Engine().FAngle = 0;
    Tick();
    // The top position is 130 / 6 + 70 = 91.67, which the sprite shows rounded to 92.
    EXPECT_EQ(Form->FPistonSprite->Y, 92);
    Engine().FAngle = Pi;
    Tick();
    EXPECT_EQ(Form->FPistonSprite->Y, 200);
    // The angle keeps growing from turn to turn, so two full turns past Pi must give the same
    // height as Pi.
    Engine().FAngle = 5 * Pi;
    Tick();
    EXPECT_EQ(Form->FPistonSprite->Y, 200);
}

TEST_F(MainUnitTickTest, ReadoutsAfterStartUp) {
    QLocale::setDefault(QLocale::c());
    Tick();
    using K = TReadoutKey;
    struct TCase {
        TReadoutKey Key;
        int Y;
        std::string Text;
    };
    // Built after the tick, so the expected texts come from the same engine state that the tick
    // has just drawn.
    const TCase Cases[] = {
        {K::FrameRate, 10, "FPS : 0"},
        {K::Temperature, 25, "T : 300"},
        {K::Amount, 40, "Кол-во : " + FormatFixed(Engine().FMoles, 5, ".")},
        {K::Speed, 55, "Скорость , об/с : 1"},
        {K::Efficiency, 70, "КПД , % : 0"},
        {K::Energy, 85, "E,Дж : " + FormatFixed(Engine().FEnergy, 0, ".")},
        {K::Pressure, 100,
         "P,Атм : " + FormatFixed(Engine().GetPressure() * (1.0L / 101000), 0, ".")},
        {K::Volume, 115, "V,Л : " + FormatFixed(Engine().GetVolume() * 1000, 2, ".")},
    };
    // Every line drawn is one of these, top to bottom.
    const auto Lines = Form->ReadoutLines();
    // Fatal on purpose: the loop below indexes Cases by line number and would run past its end if
    // there were more lines.
    ASSERT_EQ(Lines.size(), std::size(Cases));
    for (std::size_t I = 0; I < Lines.size(); ++I) {
        const TCase& Case = Cases[I];
        EXPECT_EQ(Lines[I].Key, Case.Key);
        EXPECT_EQ(Form->Readout(Case.Key).Y, Case.Y);
        EXPECT_EQ(Form->Readout(Case.Key).Text, Case.Text);
    }
    EXPECT_EQ(Form->Readout(K::Volume).Text.rfind("V,", 0), 0u); // a Latin V
}

TEST_F(MainUnitTickTest, ReadoutsUseTheLocaleDecimalSeparator) {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    Tick();
    const std::string Amount = Form->Readout(TReadoutKey::Amount).Text;
    const std::string Volume = Form->Readout(TReadoutKey::Volume).Text;
    // The default locale belongs to the whole process, so it is set back before the checks and
    // later tests do not inherit the comma.
    QLocale::setDefault(QLocale::c());
    EXPECT_NE(Amount.find("0,0"), std::string::npos) << Amount;
    EXPECT_NE(Volume.find(','), std::string::npos) << Volume;
    EXPECT_EQ(Volume.find('.'), std::string::npos) << Volume;
}

TEST_F(MainUnitTickTest, EfficiencyAndSpeedReadoutsAfterTheFirstCycle) {
    QLocale::setDefault(QLocale::c());
    Form->Speed->setValue(100);
    ASSERT_TRUE(TickUntil(stExhaust));
    EXPECT_EQ(Form->Readout(TReadoutKey::Efficiency).Text,
              "КПД , % : " + FormatFixed(Form->FEfficiency * 100, 0, "."));
    // The speed still reads 1 in the exhaust stroke, since the period is measured only when the
    // next intake begins. From then on the readout is 1 / FPeriod.
    EXPECT_EQ(Form->Readout(TReadoutKey::Speed).Text, "Скорость , об/с : 1");
    ASSERT_TRUE(TickUntil(stIntake));
    EXPECT_EQ(Form->Readout(TReadoutKey::Speed).Text,
              "Скорость , об/с : " + FormatFixed(1 / Engine().FPeriod, 0, "."));
}

TEST_F(MainUnitTickTest, TextsAreDrawnInTheirColours) {
    Tick();
    auto HasColourIn = [&](TColor Colour, int X0, int Y0, int X1, int Y1) {
        for (int Y = Y0; Y <= Y1; ++Y) {
            for (int X = X0; X <= X1; ++X) {
                // Text is antialiased: a shade of the colour, lit only in its channels.
                const TColor Pixel = ScreenPixel(X, Y);
                // A pixel counts if no channel exceeds the wanted colour and its channels add up
                // to at least half of that colour's sum. For RGB(0, 0, 255) a blue of 128 passes
                // and 127 does not, which keeps out the faintest edges of the glyphs.
                if (Pixel != Black && GetRValue(Pixel) <= GetRValue(Colour) &&
                    GetGValue(Pixel) <= GetGValue(Colour) &&
                    GetBValue(Pixel) <= GetBValue(Colour) &&
                    (GetRValue(Pixel) + GetGValue(Pixel) + GetBValue(Pixel)) * 2 >=
                        GetRValue(Colour) + GetGValue(Colour) + GetBValue(Colour)) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(HasColourIn(clGreen, 250, 10, 399, 24));   // "FPS : 0"
    EXPECT_TRUE(HasColourIn(clGreen, 250, 115, 399, 128)); // "V,Л : ..."
    EXPECT_TRUE(HasColourIn(clBlue, 250, 255, 399, 268));  // the piston legend
    EXPECT_TRUE(HasColourIn(clRed, 250, 270, 399, 283));   // the temperature legend
    EXPECT_TRUE(HasColourIn(clYellow, 50, 250, 240, 285)); // "Впуск", 20 points bold
    // A control: this strip has no readout in it, so the search must be able to come back empty.
    EXPECT_FALSE(HasColourIn(clGreen, 0, 0, 249, 8));
    const TDirectDrawSurfaceCanvas& Canvas = Form->MainScreen->Surface().Canvas();
    EXPECT_EQ(Canvas.Font.Size, 20); // the tick leaves the caption's font for the next
    EXPECT_TRUE(Canvas.Font.Style & fsBold);
    // The second tick starts with the caption's font still set on the canvas. Green found again
    // shows that the readouts set their own colour and do not take over what was left.
    Tick();
    EXPECT_TRUE(HasColourIn(clGreen, 250, 10, 399, 24));
}

TEST_F(MainUnitTickTest, TheSparkFlashesOverElevenTicksAfterIgnition) {
    Form->Speed->setValue(100);
    ASSERT_TRUE(TickUntil(stCompression));
    // Stopping the engine keeps it in the power stroke, so only the spark's animation moves on
    // from tick to tick.
    Form->Speed->setValue(0);
    Form->Button1->click();
    // Four ticks advance the spark by three frames, which is why 3, 6 and 9 appear twice. Eleven
    // ticks show frames 0 to 8; the twelfth reaches 9, the empty frame where it stays.
    const int Expected[] = {0, 1, 2, 3, 3, 4, 5, 6, 6, 7, 8, 9, 9};
    for (int Shown : Expected) {
        Tick();
        EXPECT_EQ(Frame(*Form->FSparkSprite), Shown);
    }
}

TEST_F(MainUnitTickTest, TheArrowBlinksInIntakeAndHidesAtCompression) {
    // One step a tick is slow enough for all 40 ticks to stay within the intake stroke, where the
    // arrow blinks.
    Form->Speed->setValue(1);
    int Shown = 0, Hidden = 0;
    for (int I = 0; I < 40; ++I) {
        Tick();
        (Frame(*Form->FArrowSprite) == 1 ? Shown : Hidden) += 1;
    }
    EXPECT_GT(Shown, 10);
    EXPECT_GT(Hidden, 10);
    Form->Speed->setValue(100);
    ASSERT_TRUE(TickUntil(stCompression));
    EXPECT_EQ(Frame(*Form->FArrowSprite), 0);
    EXPECT_EQ(Form->FArrowSprite->FrameSpeed, 0);
}

TEST_F(MainUnitTickTest, EachTickShowsTheFlamesOfTheStrokeItEndsIn) {
    // Indexed by TStroke, whose four strokes start at 1; the empty entry only fills place 0.
    const char* Strips[] = {"", "EXPLOINC", "EXPLOCOMP", "EXPLOHIGH", "EXPLOMED"};
    // At 37 steps a tick and about 1000 steps a cycle, 120 ticks cover more than four cycles, so
    // each stroke is met several times.
    Form->Speed->setValue(37);
    for (int I = 0; I < 120; ++I) {
        Tick();
        const auto* Strip = Image(Strips[Engine().FStroke]);
        // Read after the tick, so the flames must have been set from the state the engine ended
        // in, not the one it started from. The tolerance allows for rounding at the two ends of a
        // stroke.
        const Extended Progress = Form->GetStrokeProgress();
        EXPECT_GE(Progress, -1e-12L);
        EXPECT_LE(Progress, 1 + 1e-12L);
        for (const TImageSprite* Flame : Form->FFlames) {
            ASSERT_EQ(Flame->ImageEntry, Strip);
            ASSERT_EQ(Flame->FirstFrame, Round(Progress * 7));
            ASSERT_GE(Flame->X, 68);
            ASSERT_LE(Flame->X + 20, 174);
            ASSERT_GE(Flame->Y, 60);
            ASSERT_LE(Flame->Y + 20 + 2, Form->FPistonSprite->Y); // three rows above the piston
            // A flame plays three frames from FirstFrame on, so the offset is 0, 1 or 2.
            const int Shown = Frame(*Flame) - Flame->FirstFrame;
            ASSERT_GE(Shown, 0);
            ASSERT_LE(Shown, 2);
        }
    }
}

TEST_F(MainUnitTickTest, NothingHappensWhileASurfaceCannotDraw) {
    Form->Speed->setValue(100);
    // Only the PV surface is taken away, yet the main screen must not flip and the engine must not
    // step either: a tick needs both surfaces before it does anything.
    Form->PV->Finalize();
    const Extended Time = Engine().FTime;
    const int Flips = Form->MainScreen->FlipCount();
    Tick(3);
    EXPECT_EQ(Engine().FTime, Time);
    EXPECT_EQ(Form->MainScreen->FlipCount(), Flips);
    Form->PV->Initialize();
    Tick();
    EXPECT_GT(Engine().FTime, Time);
}

TEST_F(MainUnitTickTest, TheSceneIsDrawnInsideTheCylinder) {
    Form->Speed->setValue(0);
    Tick();
    // The cylinder picture lies over everything; the flames show through the bore.
    const TPictureCollectionItem& Cylinder = *Image("ENGINE");
    int FlamePixels = 0;
    for (int Y = 61; Y < 88; ++Y) {
        for (int X = 70; X < 176; ++X) {
            const TColor Pixel = ScreenPixel(X, Y);
            // The cylinder sprite stands at (10, 10), so screen pixel (70, 61) is picture pixel
            // (60, 51).
            const QRgb Own = Cylinder.Picture.pixel(X - 10, Y - 10);
            // The mask drops the alpha byte. Black in the picture is see-through, so only other
            // colours must reach the screen unchanged; where it is black, anything lit comes from
            // the sprites beneath.
            if ((Own & 0xFFFFFF) != 0) {
                EXPECT_EQ(Pixel, FromQRgb(Own)) << X << "," << Y;
            } else if (Pixel != Black) {
                ++FlamePixels;
            }
        }
    }
    EXPECT_GT(FlamePixels, 100);
    EXPECT_EQ(ScreenPixel(5, 5), Black);
}

} // namespace

namespace {

TEST_F(MainUnitTickTest, AFaultInATickIsReportedAndTheFrameIsNotPresented) {
    QStringList Reports;
    const TErrorReportGuard Guard([&](const QString& Text) { Reports << Text; });
    Form->Speed->setValue(100);
    ASSERT_TRUE(TickUntil(stCompression));
    Engine().FInertia = 0; // the crank's torque now divides by zero
    // Taken before the timer starts, so that even one flip by the failing tick would show in the
    // last check.
    const int Flips = Form->MainScreen->FlipCount();
    RunFrameTimer();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Reports.size() >= 1; }, 30000));
    // The failed tick paused the simulation: the timer ticks on, and no report follows.
    const int Ticks = Form->Timer->TickCount();
    // Five more timer ticks show that the timer is still alive, and give a second report time to
    // appear if the pause did not hold.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Form->Timer->TickCount() >= Ticks + 5; }, 30000));
    Form->Timer->SetEnabled(false);
    EXPECT_EQ(Reports.size(), 1);
    EXPECT_TRUE(Form->Time->Paused());
    EXPECT_EQ(Reports.front(), "Floating point division by zero.");
    // No frame with an infinity in it was ever shown.
    EXPECT_EQ(Form->MainScreen->FlipCount(), Flips);
}

} // namespace
