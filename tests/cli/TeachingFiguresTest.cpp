// Every figure the help, the README and the manual page state, recomputed from the model: a text
// cannot drift from the numbers the program gives. Each row names the figure as the texts write
// it, how it is computed, and how close the model must come.
#include "CliTestSupport.h"

#include "ui/common/AdvanceCrankAngle.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using TRow = std::map<std::string, long double>;

std::vector<std::string> Split(const std::string& Line) {
    std::vector<std::string> Fields;
    std::stringstream Stream(Line);
    std::string Field;
    while (std::getline(Stream, Field, ',')) {
        Fields.push_back(Field);
    }
    return Fields;
}

// The CLI's table as rows of numbers by column name ("true" reads as 1).
std::vector<TRow> Table(const std::vector<std::string>& Args) {
    const TRun Run = RunTool(Args);
    EXPECT_EQ(Run.Status, 0) << Run.Err;
    std::stringstream Stream(Run.Out);
    std::string Line;
    std::getline(Stream, Line);
    const std::vector<std::string> Head = Split(Line);
    std::vector<TRow> Rows;
    while (std::getline(Stream, Line)) {
        const std::vector<std::string> Fields = Split(Line);
        TRow Row;
        for (std::size_t I = 0; I < Head.size() && I < Fields.size(); ++I) {
            Row[Head[I]] = Fields[I] == "true" ? 1 : std::strtold(Fields[I].c_str(), nullptr);
        }
        Rows.push_back(Row);
    }
    return Rows;
}

TRow Ledger(const std::vector<std::string>& Options = {}) {
    std::vector<std::string> Args{"ledger"};
    Args.insert(Args.end(), Options.begin(), Options.end());
    return Table(Args).at(0);
}

constexpr long double Atm = 101000; // the model's atmosphere, the help's «атм»

// The first loop row of a stroke.
TRow FirstOfStroke(int Stroke) {
    for (const TRow& Row : Table({"loop"})) {
        if (Row.at("stroke") == Stroke) {
            return Row;
        }
    }
    ADD_FAILURE() << "no stroke " << Stroke;
    return {};
}

long double LastOfStroke(int Stroke, const char* Column) {
    long double Value = 0;
    for (const TRow& Row : Table({"loop"})) {
        if (Row.at("stroke") == Stroke) {
            Value = Row.at(Column);
        }
    }
    return Value;
}

// The free-running engine's cycles (as the window runs it), one row each.
std::vector<TRow> FreeCycles(int Count) {
    return Table({"cycles", "--cycles", std::to_string(Count)});
}

// The period the free-running engine keeps once it has reached its speed limit.
long double TopPeriod() { return FreeCycles(100).back().at("period"); }

// The first cycle that runs at the speed limit.
long double FirstCycleAtTheLimit() {
    const std::vector<TRow> Rows = FreeCycles(100);
    for (const TRow& Row : Rows) {
        if (std::fabs(Row.at("period") - Rows.back().at("period")) < 1e-9L) {
            return Row.at("cycle");
        }
    }
    return 0;
}

long double TopRpm() { return 2 * 60 / TopPeriod(); }

const std::vector<std::string> Advance30{"--advance", "0.3"};
const std::vector<std::string> Refined{"--model", "refined"};
const std::vector<std::string> Refined30{"--model", "refined", "--advance", "0.3"};

long double PeakTemperature() { return Table({"sweep", "advance"}).at(0).at("peak_temperature"); }

struct TFigure {
    const char* Statement;                // the figure as the texts write it
    long double Stated;                   // its value
    long double Tolerance;                // how far the model may be from it
    std::function<long double()> Compute; // how the model gives it
};

class TeachingFigures : public testing::TestWithParam<TFigure> {};

TEST_P(TeachingFigures, TheModelGivesTheStatedFigure) {
    const TFigure& Figure = GetParam();
    EXPECT_NEAR(static_cast<double>(Figure.Compute()), static_cast<double>(Figure.Stated),
                static_cast<double>(Figure.Tolerance))
        << Figure.Statement;
}

const TFigure Figures[] = {
    // Efficiencies at the defaults (ratio 6, advance 0, throttle 100 %).
    {"КПД модели 70,0 %", 70.0L, 0.05L, [] { return Ledger().at("efficiency") * 100; }},
    {"КПД по тактам 70,8 %", 70.8L, 0.05L, [] { return Ledger().at("thermal_efficiency") * 100; }},
    {"индикаторный КПД 54,0 %", 54.0L, 0.05L, [] { return Ledger().at("loop_efficiency") * 100; }},
    {"идеальный цикл 69,7 % при r = 6", 69.7L, 0.05L,
     [] { return Ledger().at("ideal_efficiency") * 100; }},
    {"воздух: идеальный цикл 51,2 % при r = 6", 51.2L, 0.05L,
     [] {
         return Ledger({"--gas", "air"}).at("ideal_efficiency") * 100;
     }},
    // The same at throttle 10 %.
    {"КПД модели 70,0 % при «Г» = 10 %", 70.0L, 0.05L,
     [] {
         return Ledger({"--throttle", "0.1"}).at("efficiency") * 100;
     }},
    {"КПД по тактам 77,3 % при «Г» = 10 %", 77.3L, 0.05L,
     [] {
         return Ledger({"--throttle", "0.1"}).at("thermal_efficiency") * 100;
     }},
    {"индикаторный КПД 61,1 % при «Г» = 10 %", 61.1L, 0.05L,
     [] {
         return Ledger({"--throttle", "0.1"}).at("loop_efficiency") * 100;
     }},
    {"на 7,6 пункта выше идеального при «Г» = 10 %", 7.6L, 0.05L,
     [] {
         const TRow Row = Ledger({"--throttle", "0.1"});
         return (Row.at("thermal_efficiency") - Row.at("ideal_efficiency")) * 100;
     }},
    // Works and the pumping loop.
    {"работа тактов 495 Дж", 495, 0.5L, [] { return Ledger().at("net_work"); }},
    {"работа за цикл 378 Дж", 378, 0.5L, [] { return Ledger().at("pv_work"); }},
    {"насосная работа около −117 Дж", -117, 0.5L, [] { return Ledger().at("pumping_work"); }},
    {"насосная работа 16,7 % теплоты при «Г» = 100 %", 16.7L, 0.05L,
     [] { return -Ledger().at("pumping_work") / Ledger().at("heat_added") * 100; }},
    {"насосная работа 16,2 % теплоты при «Г» = 10 %", 16.2L, 0.05L,
     [] {
         const TRow Row = Ledger({"--throttle", "0.1"});
         return -Row.at("pumping_work") / Row.at("heat_added") * 100;
     }},
    // The pinned cycles' example: «Д» 0 against 30 %.
    {"работа тактов 322 Дж при Д = 30 %", 322, 0.5L,
     [] { return Ledger(Advance30).at("net_work"); }},
    {"КПД модели 45,3 % при Д = 30 %", 45.3L, 0.05L,
     [] { return Ledger(Advance30).at("efficiency") * 100; }},
    {"индикаторный КПД 15,4 % при Д = 30 %", 15.4L, 0.05L,
     [] { return Ledger(Advance30).at("loop_efficiency") * 100; }},
    {"работа тактов падает на 173 Дж", 173, 0.5L,
     [] { return Ledger().at("net_work") - Ledger(Advance30).at("net_work"); }},
    {"выпуск отнимает ещё 97 Дж", 97, 0.5L,
     [] { return Ledger().at("pumping_work") - Ledger(Advance30).at("pumping_work"); }},
    {"насосная работа −214 Дж при Д = 30 %", -214, 0.5L,
     [] { return Ledger(Advance30).at("pumping_work"); }},
    {"газ при 2,8 атм в начале выпуска при Д = 30 %", 2.8L, 0.05L,
     [] {
         for (const TRow& Row : Table({"loop", "--advance", "0.3"})) {
             if (Row.at("stroke") == 4) {
                 return Row.at("pressure") / Atm;
             }
         }
         return 0.0L;
     }},
    {"уточнённая модель: КПД модели 69,7 %", 69.7L, 0.05L,
     [] { return Ledger(Refined).at("efficiency") * 100; }},
    {"уточнённая модель: КПД по тактам 69,7 %", 69.7L, 0.05L,
     [] { return Ledger(Refined).at("thermal_efficiency") * 100; }},
    {"уточнённая модель: индикаторный КПД 69,7 %", 69.7L, 0.05L,
     [] { return Ledger(Refined).at("loop_efficiency") * 100; }},
    {"уточнённая модель: КПД модели 44,4 % при Д = 30 %", 44.4L, 0.05L,
     [] { return Ledger(Refined30).at("efficiency") * 100; }},
    {"уточнённая модель: КПД по тактам 44,4 % при Д = 30 %", 44.4L, 0.05L,
     [] { return Ledger(Refined30).at("thermal_efficiency") * 100; }},
    {"уточнённая модель: индикаторный КПД 44,4 % при Д = 30 %", 44.4L, 0.05L,
     [] { return Ledger(Refined30).at("loop_efficiency") * 100; }},
    {"газ уносит 29 % теплоты", 29, 0.5L,
     [] { return (1 - Ledger().at("thermal_efficiency")) * 100; }},
    // Pressures and temperatures of the cycle.
    {"выпуск около 2 атм", 2, 0.05L, [] { return FirstOfStroke(4).at("pressure") / Atm; }},
    {"впуск 1,10 атм", 1.10L, 0.005L, [] { return FirstOfStroke(1).at("pressure") / Atm; }},
    {"впуск при 300 К", 300, 1e-9L, [] { return FirstOfStroke(1).at("temperature"); }},
    {"от 980 К в конце сжатия", 980, 0.5L, [] { return LastOfStroke(2, "temperature"); }},
    {"наибольшая температура 1819 К", 1819, 0.5L, [] { return PeakTemperature(); }},
    {"КПД Карно 83,5 %", 83.5L, 0.05L, [] { return (1 - 300 / PeakTemperature()) * 100; }},
    // The exhaust temperature as the valve opens: in the refined model the ideal cycle's T4.
    {"уточнённая: температура выпуска 579,9 К при ε = 6", 579.9L, 0.05L,
     [] {
         return Table({"sweep", "compression", "--model", "refined"})
             .at(3)
             .at("exhaust_temperature");
     }},
    {"свободный выпуск охлаждает газ до 445,5 К", 445.5L, 0.05L,
     [] {
         for (const TRow& Row : Table({"loop", "--model", "refined"})) {
             if (Row.at("stroke") == 4) {
                 return Row.at("temperature");
             }
         }
         return 0.0L;
     }},
    // The journal's example at «Д» = 60 %: the loop gives negative work.
    {"при «Д» = 60 % Σp·ΔV около −111 Дж", -111, 1,
     [] {
         return Ledger({"--advance", "0.6"}).at("pv_work");
     }},
    {"индикаторный КПД около −16 %", -16, 0.5L,
     [] {
         return Ledger({"--advance", "0.6"}).at("loop_efficiency") * 100;
     }},
    // Speed: one cycle per period.
    {"цикл 0,5 мс", 0.5L, 0.001L, [] { return Table({"cycle"}).at(0).at("period") * 1000; }},
    {"2000 циклов в секунду", 2000, 1, [] { return 1 / Table({"cycle"}).at(0).at("period"); }},
    {"240 000 об/мин", 240000, 100, [] { return 2 * 60 / Table({"cycle"}).at(0).at("period"); }},
    // Without load or friction the engine then speeds up to its limit and stays there.
    {"предел меньше чем за 60 циклов", 30, 29.5L, FirstCycleAtTheLimit},
    {"цикл 0,419 мс на пределе", 0.419L, 0.0005L, [] { return TopPeriod() * 1000; }},
    {"2387 циклов в секунду", 2387, 0.5L, [] { return 1 / TopPeriod(); }},
    {"около 286 000 об/мин", 286000, 500, TopRpm},
    {"в 50–140 раз медленнее: 6000 об/мин", 50, 2.5L, [] { return TopRpm() / 6000; }},
    {"в 50–140 раз медленнее: 2000 об/мин", 140, 3.5L, [] { return TopRpm() / 2000; }},
    {"примерно в 95 раз при 3000 об/мин", 95, 0.5L, [] { return TopRpm() / 3000; }},
    // The advance sweep's ends.
    {"КПД падает с 70 %", 70, 0.5L,
     [] {
         return Table({"sweep", "advance"}).at(0).at("efficiency") * 100;
     }},
    {"до 2 %", 2, 0.5L,
     [] {
         return Table({"sweep", "advance"}).at(10).at("efficiency") * 100;
     }},
    // The advance in crank degrees before top dead centre, on the engine's own geometry.
    {"10 % хода ≈ 32°", 32, 0.5L, [] { return AdvanceCrankDegrees(0.1L); }},
    {"20 % хода ≈ 46°", 46, 0.5L, [] { return AdvanceCrankDegrees(0.2L); }},
    {"30 % хода ≈ 58°", 58, 0.5L, [] { return AdvanceCrankDegrees(0.3L); }},
    {"0 % хода: в ВМТ", 0, 1e-6L, [] { return AdvanceCrankDegrees(0); }},
};

INSTANTIATE_TEST_SUITE_P(Texts, TeachingFigures, testing::ValuesIn(Figures));

// The degrees are where the piston stands at 1 - advance of its travel, and grow with the advance.
TEST(TeachingFiguresTest_AdvanceCrankDegrees, PutsThePistonAtOneMinusTheAdvanceAndGrows) {
    long double Before = -1;
    for (int Tenth = 0; Tenth <= 10; ++Tenth) {
        const Extended Advance = Tenth / 10.0L;
        const Extended Degrees = AdvanceCrankDegrees(Advance);
        TCarbEngine Engine;
        Engine.FAngle = 2 * Pi - Degrees * Pi / 180;
        EXPECT_NEAR(static_cast<double>(Engine.GetPistonPos()), static_cast<double>(1 - Advance),
                    1e-12)
            << Tenth;
        EXPECT_GT(Degrees, Before) << Tenth;
        Before = Degrees;
    }
    EXPECT_NEAR(static_cast<double>(AdvanceCrankDegrees(1)), 180, 1e-6);
}

} // namespace
