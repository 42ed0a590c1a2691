/*
 * Checks the main form as it stands after construction, then how its controls act on the engine.
 * The first tests read sprites, geometry, captions and focus order directly, mostly without a
 * tick. The later ones click or step the controls and compare the engine's fields before and
 * after, driving time by hand through the fixture's Tick and TickUntil. Only the chart test runs
 * the real frame timer, since a modal loop has to be seen working alongside the animation.
 */
#include "MainUnitTestSupport.h"

#include "support/GraphFormScope.h"
#include "ui/chart/GraphUnit.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

class MainUnitStartupTest : public MainFormTest {};

TEST_F(MainUnitStartupTest, StartsInIntakeWithTheControlsAtTheirStartPositions) {
    EXPECT_EQ(Engine().FStroke, stIntake);
    EXPECT_FALSE(Engine().FBlocked);
    EXPECT_EQ(Form->Speed->value(), 1);
    EXPECT_EQ(Form->PreDet->value(), 0);
    EXPECT_EQ(Form->Axell->value(), 10);
    EXPECT_EQ(Engine().GetAdvance(), 0);
    EXPECT_EQ(Engine().FThrottle, 1);
    EXPECT_FALSE(Form->AutoSpeed->isChecked());
    EXPECT_TRUE(Form->Speed->isEnabled());
    EXPECT_EQ(Form->FExhaustEnergy, 0);
    ExpectFiguresAtRest();
}

TEST_F(MainUnitStartupTest, SpritesStandAtTheirPlacesInTheirDrawingOrder) {
    EXPECT_EQ(Form->SEng->Engine.Count(), 304);
    EXPECT_EQ(Form->FEngineSprite->X, 10);
    EXPECT_EQ(Form->FEngineSprite->Y, 10);
    EXPECT_EQ(Form->FSparkSprite->X, 93);
    EXPECT_EQ(Form->FSparkSprite->Y, 61);
    EXPECT_EQ(Form->FArrowSprite->X, 70);
    EXPECT_EQ(Form->FArrowSprite->Y, 70);
    EXPECT_EQ(Form->FPistonSprite->X, 69);
    // 209 lies below FPistonBottomY, the lowest place the crank gives the piston, so this is where
    // the sprite is put at first and not a position worked out from the angle.
    EXPECT_EQ(Form->FPistonSprite->Y, 209);
    EXPECT_EQ(Form->FPistonBottomY, 200);
    EXPECT_EQ(Form->FPistonTopY, 130 / 6.0L + 70);
    EXPECT_EQ(Form->FPistonSprite->ImageEntry, Image("PORS"));

    const auto& Order = Form->SEng->Engine.DrawOrder();
    ASSERT_EQ(Order.size(), 304u);
    // The flames are drawn in reverse: Order[0] is FFlames[299] and Order[299] is FFlames[0]. The
    // other four follow, which makes 304. Later sprites cover earlier ones, so the engine picture
    // has to come last for the flames and piston to appear inside it.
    for (int I = 0; I < 300; ++I) {
        EXPECT_EQ(Order[static_cast<std::size_t>(I)], Form->FFlames[299 - I]) << I;
    }
    EXPECT_EQ(Order[300], Form->FArrowSprite);
    EXPECT_EQ(Order[301], Form->FPistonSprite);
    EXPECT_EQ(Order[302], Form->FSparkSprite);
    EXPECT_EQ(Order[303], Form->FEngineSprite);
}

TEST_F(MainUnitStartupTest, TheIntakeLookAfterStartUp) {
    for (const TImageSprite* Flame : Form->FFlames) {
        EXPECT_EQ(Flame->ImageEntry, Image("EXPLOINC"));
        EXPECT_EQ(Flame->Width, 20);
        EXPECT_EQ(Flame->Height, 20);
        EXPECT_EQ(Flame->FrameSpan, 3);
        EXPECT_TRUE(Flame->Looping);
    }
    // The spark rests on its empty last frame from the first move on.
    EXPECT_EQ(Form->FSparkSprite->FramePos, 10);
    Tick();
    EXPECT_EQ(Frame(*Form->FSparkSprite), 9);
    EXPECT_EQ(Form->FSparkSprite->FrameSpeed, 0);
    // The arrow blinks.
    EXPECT_EQ(Form->FArrowSprite->FrameSpeed, 0.003);
    EXPECT_TRUE(Form->FArrowSprite->Looping);
    EXPECT_EQ(Form->FArrowSprite->FrameSpan, 2);
}

struct TGeometryCase {
    const char* Name;
    // A lambda without captures converts to a plain function pointer, so the table can name a
    // member of the form and have it looked up when the case is checked.
    QWidget* (*Get)(TMainForm&);
    QRect Rect;
};

TEST_F(MainUnitStartupTest, ComponentsHaveTheirPositionsAndSizes) {
    const TGeometryCase Cases[] = {
        {"MainScreen", [](TMainForm& F) -> QWidget* { return F.MainScreen; }, {8, 8, 400, 400}},
        {"PV", [](TMainForm& F) -> QWidget* { return F.PV; }, {424, 32, 120, 120}},
        {"Bevel1", [](TMainForm& F) -> QWidget* { return F.Bevel1; }, {416, 8, 193, 153}},
        {"Bevel2", [](TMainForm& F) -> QWidget* { return F.Bevel2; }, {416, 168, 193, 153}},
        {"Bevel3", [](TMainForm& F) -> QWidget* { return F.Bevel3; }, {416, 328, 193, 89}},
        {"Bevel4", [](TMainForm& F) -> QWidget* { return F.Bevel4; }, {528, 176, 73, 137}},
        {"Speed", [](TMainForm& F) -> QWidget* { return F.Speed; }, {432, 192, 25, 121}},
        {"PreDet", [](TMainForm& F) -> QWidget* { return F.PreDet; }, {464, 192, 25, 121}},
        {"Axell", [](TMainForm& F) -> QWidget* { return F.Axell; }, {496, 192, 25, 121}},
        {"SpeedButton1",
         [](TMainForm& F) -> QWidget* { return F.SpeedButton1; },
         {424, 336, 40, 40}},
        {"Button1", [](TMainForm& F) -> QWidget* { return F.Button1; }, {472, 336, 75, 25}},
    };
    for (const auto& Case : Cases) {
        EXPECT_EQ(Case.Get(*Form)->geometry(), Case.Rect) << Case.Name;
    }
    // Labels and the check box keep their corner and size to their text.
    const std::pair<QWidget*, QPoint> Corners[] = {
        {Form->Label1, {424, 16}},    {Form->Label2, {440, 176}}, {Form->Label3, {472, 176}},
        {Form->Label6, {504, 176}},   {Form->Label4, {424, 200}}, {Form->Label5, {424, 288}},
        {Form->AutoSpeed, {536, 184}}};
    // The width of a text depends on the font in use, so only the corner is exact and the size
    // hint serves as a lower bound.
    for (const auto& [Widget, Corner] : Corners) {
        EXPECT_EQ(Widget->pos(), Corner);
        EXPECT_GE(Widget->width(), Widget->sizeHint().width());
    }
    EXPECT_EQ(Form->windowTitle(), "MainForm");
    EXPECT_EQ(Form->MainScreen->Surface().Width(), 400);
    EXPECT_EQ(Form->PV->Surface().Height(), 120);
}

TEST_F(MainUnitStartupTest, CaptionsAndHints) {
    EXPECT_EQ(Form->Label1->text(), "График PV");
    EXPECT_EQ(Form->Label2->text(), "С");
    EXPECT_EQ(Form->Label3->text(), "Д");
    EXPECT_EQ(Form->Label6->text(), "Г");
    EXPECT_EQ(Form->Label4->text(), "0");
    EXPECT_EQ(Form->Label5->text(), "M");
    // Latin and Cyrillic capitals can look identical, and the string comparisons above cannot show
    // a reader which one was typed. The code points settle it.
    EXPECT_EQ(Form->Label5->text().at(0).unicode(), u'M');   // the Latin letter
    EXPECT_EQ(Form->Label2->text().at(0).unicode(), 0x0421); // Cyrillic Es
    EXPECT_EQ(Form->AutoSpeed->text(), "Авто-С");
    EXPECT_EQ(Form->Button1->text(), "Detonate");
    EXPECT_TRUE(Form->SpeedButton1->text().isEmpty());
    EXPECT_FALSE(Form->SpeedButton1->icon().isNull());
    EXPECT_TRUE(Form->SpeedButton1->autoRaise());
    EXPECT_EQ(Form->Speed->toolTip(), "Скорость симуляции");
    EXPECT_EQ(Form->PreDet->toolTip(), "Опережение детонации");
    EXPECT_EQ(Form->Axell->toolTip(), "Акселератор");
    EXPECT_EQ(Form->Speed->minimum(), 0);
    EXPECT_EQ(Form->Speed->maximum(), 100);
    EXPECT_EQ(Form->PreDet->maximum(), 10);
    EXPECT_EQ(Form->Axell->minimum(), 1);
    for (QSlider* Bar : {Form->Speed, Form->PreDet, Form->Axell}) {
        EXPECT_EQ(Bar->orientation(), Qt::Vertical);
        EXPECT_TRUE(Bar->invertedAppearance()); // the minimum at the top end
        EXPECT_EQ(Bar->tickPosition(), QSlider::NoTicks);
    }
}

TEST_F(MainUnitStartupTest, TabOrder) {
    const QWidget* Expected[] = {Form->MainScreen, Form->Button1,   Form->Speed, Form->PV,
                                 Form->PreDet,     Form->AutoSpeed, Form->Axell};
    // Seven widgets give six pairs; what follows the last one is not checked. Widgets that refuse
    // focus, such as labels, also sit in Qt's focus chain, so the inner loop steps over them to
    // reach the next one that can take it.
    for (std::size_t I = 0; I + 1 < std::size(Expected); ++I) {
        QWidget* Next = Expected[I]->nextInFocusChain();
        while (Next->focusPolicy() == Qt::NoFocus) {
            Next = Next->nextInFocusChain();
        }
        EXPECT_EQ(Next, Expected[I + 1]) << I;
    }
}

TEST_F(MainUnitStartupTest, DetonateActsOnlyInCompression) {
    Form->Speed->setValue(100);
    const Extended Energy = Engine().FEnergy;
    Form->Button1->click(); // intake
    EXPECT_EQ(Engine().FStroke, stIntake);
    // Exact equality is right here: no events are processed between the two readings, so no tick
    // can change the energy, and a click outside compression must leave it untouched.
    EXPECT_EQ(Engine().FEnergy, Energy);

    ASSERT_TRUE(TickUntil(stCompression));
    const Extended Before = Engine().FEnergy;
    Form->Button1->click();
    // The click itself moves the engine to the power stroke and adds 700 to its energy, without
    // waiting for a tick. The checks below must therefore stay ahead of the next Tick, or they
    // would no longer show that the scene switched at once.
    EXPECT_EQ(Engine().FStroke, stPower);
    EXPECT_EQ(Engine().FEnergy, 700 + Before);
    // The scene switches before the next tick.
    for (const TImageSprite* Flame : Form->FFlames) {
        EXPECT_EQ(Flame->ImageEntry, Image("EXPLOHIGH"));
    }
    EXPECT_EQ(Form->FSparkSprite->FramePos, 0);
    EXPECT_EQ(Form->FSparkSprite->FrameSpeed, 0.015);
    // The burn energy is recorded after the 700 has gone in, so it equals the raised value and not
    // Before.
    EXPECT_EQ(Form->FBurnEnergy, Engine().FEnergy);

    const Extended AfterBurn = Engine().FEnergy;
    Form->Button1->click(); // power: nothing
    EXPECT_EQ(Engine().FEnergy, AfterBurn);
    ASSERT_TRUE(TickUntil(stExhaust));
    const Extended InExhaust = Engine().FEnergy;
    Form->Button1->click();
    EXPECT_EQ(Engine().FStroke, stExhaust);
    EXPECT_EQ(Engine().FEnergy, InExhaust);
}

TEST_F(MainUnitStartupTest, AdvanceAndAcceleratorFollowTheTrackBars) {
    for (int Position = 1; Position <= 10; ++Position) {
        Form->PreDet->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        EXPECT_EQ(Form->PreDet->value(), Position);
        // The comparison is exact, so the expected value has to be a product with 0.1L. Dividing
        // by 10 may round to a neighbouring number.
        EXPECT_EQ(Engine().GetAdvance(), Position * 0.1L);
    }
    EXPECT_EQ(Engine().GetAdvance(), 1.0L);
    // The accelerator starts at 10, so the first step down gives 9 and the last gives 1, the bar's
    // minimum.
    for (int Position = 9; Position >= 1; --Position) {
        Form->Axell->triggerAction(QAbstractSlider::SliderSingleStepSub);
        EXPECT_EQ(Engine().FThrottle, Position * 0.1L);
    }
    EXPECT_EQ(Engine().FThrottle, 0.1L); // never 0 at the top end
    Form->PreDet->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(Engine().GetAdvance(), 0);
}

TEST_F(MainUnitStartupTest, AutoSpeedBeforeTheFirstCycleRunsFlatOut) {
    Form->AutoSpeed->click();
    EXPECT_TRUE(Form->AutoSpeed->isChecked());
    EXPECT_EQ(Form->Speed->value(), 100);
    EXPECT_FALSE(Form->Speed->isEnabled());
}

TEST_F(MainUnitStartupTest, AutoSpeedFollowsThePeriodAtEveryIntakeAndUncheckingKeepsIt) {
    Form->AutoSpeed->click();
    int Intakes = 0;
    // Auto mode has disabled the slider, but that only stops the user; setValue from code still
    // works.
    Form->Speed->setValue(100);
    // A change of FPeriod marks the start of a new intake. The limit of 400 ticks lets an engine
    // that never gets there fail at the count below instead of hanging the test.
    for (int I = 0; I < 400 && Intakes < 3; ++I) {
        const Extended Period = Engine().FPeriod;
        Tick();
        if (Engine().FPeriod != Period) {
            ++Intakes;
            // With about 1000 steps in a cycle, FPeriod * 2000000 is about 1000, and 1000 * 2 /
            // 150 = 13.3 rounds to 13 steps a tick. The clamp keeps very long or short periods
            // within the slider's range.
            const Extended Steps = ((Engine().FPeriod * 2000000) * 2) * (1.0L / 150);
            EXPECT_EQ(Form->Speed->value(), std::clamp<std::int64_t>(Round(Steps), 0, 100));
            EXPECT_EQ(Form->Speed->value(), 13); // about 1000 steps a cycle over 75 ticks
        }
        EXPECT_GE(Form->Speed->value(), 0);
        EXPECT_LE(Form->Speed->value(), 100);
    }
    EXPECT_EQ(Intakes, 3);
    Form->AutoSpeed->click();
    EXPECT_FALSE(Form->AutoSpeed->isChecked());
    EXPECT_TRUE(Form->Speed->isEnabled());
    EXPECT_EQ(Form->Speed->value(), 13);
}

TEST_F(MainUnitStartupTest, TheChartButtonOpensTheChartModallyWhileTheAnimationGoesOn) {
    TGraphForm Graph;
    const TGraphFormScope Scope(Graph);
    Form->show();
    RunFrameTimer();
    bool WasModal = false;
    int FlipsWhileOpen = 0;
    // Queued before the click, which does not return while the chart is open. Nothing in the
    // callback may leave it early: if Graph.close() were skipped, the modal loop would go on and
    // the test would hang. That is why the wait's result is dropped here and the flips are judged
    // after the click.
    QTimer::singleShot(0, [&] {
        WasModal = QApplication::activeModalWidget() == &Graph;
        const int Before = Form->MainScreen->FlipCount();
        // Let the real frame timer run inside the modal loop.
        (void)QTest::qWaitFor([&] { return Form->MainScreen->FlipCount() >= Before + 2; }, 30000);
        FlipsWhileOpen = Form->MainScreen->FlipCount() - Before;
        Graph.close();
    });
    Form->SpeedButton1->click();
    EXPECT_TRUE(WasModal);
    EXPECT_GE(FlipsWhileOpen, 2);
    EXPECT_FALSE(Graph.isVisible());
}

} // namespace
