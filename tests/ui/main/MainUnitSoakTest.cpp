// Many thousands of ticks with random control actions, as a restless class would drive it.
#include "MainUnitTestSupport.h"

#include "support/GraphFormScope.h"
#include "ui/chart/GraphUnit.h"

#include <QLineSeries>
#include <QRadioButton>
#include <QTimer>

#include <cmath>
#include <random>

namespace {

// A single NaN or infinity among these eleven values is enough to fail, so the soak stops at the
// tick that first produced it.
bool Finite(const TCarbEngine& E) {
    for (Extended Value : {E.FAngle, E.FOmega, E.FEnergy, E.FTemperature, E.FMoles, E.FTime,
                           E.FPeriod, E.FEfficiency, E.FForce, E.GetPressure(), E.GetVolume()}) {
        if (!std::isfinite(Value)) {
            return false;
        }
    }
    return true;
}

class MainUnitSoakTest : public MainFormTest {};

TEST_F(MainUnitSoakTest, SoakWithRandomControlActions) {
    TGraphForm Graph;
    const TGraphFormScope Scope(Graph);
    // The seed is fixed and the standard fixes the sequence of mt19937, so each run replays the
    // same actions and a failing tick number can be reproduced. Roll takes a plain remainder
    // because the library's distributions may differ between implementations.
    std::mt19937 Dice(2026);
    auto Roll = [&](int Sides) { return static_cast<int>(Dice() % static_cast<unsigned>(Sides)); };
    int Sweeps = 0;
    const Extended StartAngle = Engine().FAngle;
    for (int I = 0; I < 12000; ++I) {
        switch (Roll(40)) {
        case 0:
            Form->Speed->setValue(Roll(101));
            break;
        case 1:
            Form->PreDet->triggerAction(Roll(2) ? QAbstractSlider::SliderSingleStepAdd
                                                : QAbstractSlider::SliderSingleStepSub);
            break;
        case 2:
            Form->Axell->triggerAction(Roll(2) ? QAbstractSlider::SliderSingleStepAdd
                                               : QAbstractSlider::SliderSingleStepSub);
            break;
        case 3:
        case 4:
            Form->Button1->click();
            break;
        case 5:
            Form->AutoSpeed->click();
            break;
        case 6:
            // Reached on one tick in 40 and passed by one roll in 50, so about 12000 / 2000 = 6
            // times a run, capped at 4. Roll comes first in the condition, so the dice are used
            // alike whether or not the cap is reached.
            if (Roll(50) == 0 && Sweeps < 4) {
                ++Sweeps;
                // Queued before the click, because the click returns only when the modal chart
                // closes. The callback then runs inside that modal loop, picks the radio button
                // not yet checked so that the choice really changes, and closes the chart.
                QTimer::singleShot(0, [&] {
                    QRadioButton* Button = Graph.Cmp->isChecked() ? Graph.PreDet : Graph.Cmp;
                    Button->click();
                    Graph.close();
                });
                Form->SpeedButton1->click();
            }
            break;
        default:
            break;
        }
        Tick();
        ASSERT_TRUE(Finite(Engine())) << "tick " << I;
        ASSERT_EQ(Form->SEng->Engine.Count(), 304);
        for (const auto& Line : Form->ReadoutLines()) {
            ASSERT_EQ(Line.Text.find("nan"), std::string::npos);
            ASSERT_EQ(Line.Text.find("inf"), std::string::npos);
        }
        ASSERT_GE(Form->Speed->value(), 0);
        ASSERT_LE(Form->Speed->value(), 100);
        ASSERT_TRUE(std::isfinite(Form->FPistonSprite->Y));
    }
    EXPECT_GT(Engine().FAngle, StartAngle + 100); // it kept turning
    EXPECT_FALSE(Engine().FBlocked);
    EXPECT_GT(Sweeps, 0);
    // Either length will do: the dice decide how many sweeps ran, and so which radio button was
    // chosen last.
    EXPECT_TRUE(Graph.DataSeries->count() == 8 || Graph.DataSeries->count() == 11);
}

} // namespace
