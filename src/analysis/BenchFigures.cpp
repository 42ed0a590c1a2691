/*
 * Holds two fixed tables that describe how a bench cycle is shown: figures with a title, a getter
 * and a scale, and the parts of the energy balance with a long and a short label. A caller takes a
 * table as a span, walks it, and passes each figure with a cycle to BenchFigureValue, which reads
 * the raw value and converts it to the unit named in the title. The balance parts have no such
 * step, so their getters give the value directly. The tables are constant and hold no cycle data,
 * so one table serves any number of cycles.
 */
#include "analysis/BenchFigures.h"

#include <array>
#include <cmath>

// Marks a title for the translation tools; the windows translate it when they show it.
#define QT_TRANSLATE_NOOP(Context, Text) Text

namespace {

// These factors turn the cycle's units into those of the titles, so a title and its factor must
// change together. A mean pressure of 950000 Pa times 1e-5 is shown as 9.5 bar.
constexpr double Bar = 1e-5;      // per pascal
// An efficiency of 0.35 becomes 35, to suit the per cent sign in the title.
constexpr double Percent = 100;   // per fraction
// A power of 12000 W becomes 12 kW.
constexpr double Kilowatt = 1e-3; // per watt

// clang-format off
const std::array<TBenchFigure, 26> Figures{{
    {"fuel_energy", QT_TRANSLATE_NOOP("TBenchFigures", "Энергия топлива, Дж"),
     [](const TBenchCycle& C) { return C.FuelEnergy; }, 1, 1},
    {"net_work", QT_TRANSLATE_NOOP("TBenchFigures", "Индикаторная работа брутто, Дж"),
     [](const TBenchCycle& C) { return C.GrossWork; }, 1, 1},
    {"pv_work", QT_TRANSLATE_NOOP("TBenchFigures", "Индикаторная работа нетто, Дж"),
     [](const TBenchCycle& C) { return C.NetWork; }, 1, 1},
    {"pumping_work", QT_TRANSLATE_NOOP("TBenchFigures", "Насосная работа, Дж"),
     [](const TBenchCycle& C) { return C.PumpingWork; }, 1, 1},
    {"wall_heat", QT_TRANSLATE_NOOP("TBenchFigures", "Теплота в стенки, Дж"),
     [](const TBenchCycle& C) { return C.WallHeat; }, 1, 1},
    {"friction_work", QT_TRANSLATE_NOOP("TBenchFigures", "Работа трения, Дж"),
     [](const TBenchCycle& C) { return C.FrictionWork; }, 1, 1},
    {"brake_work", QT_TRANSLATE_NOOP("TBenchFigures", "Эффективная работа, Дж"),
     [](const TBenchCycle& C) { return C.BrakeWork; }, 1, 1},
    {"gross_imep", QT_TRANSLATE_NOOP("TBenchFigures", "Среднее индикаторное давление брутто, бар"),
     [](const TBenchCycle& C) { return C.GrossImep; }, Bar, 2},
    {"imep", QT_TRANSLATE_NOOP("TBenchFigures", "Среднее индикаторное давление (IMEP), бар"),
     [](const TBenchCycle& C) { return C.Imep; }, Bar, 2},
    {"pmep", QT_TRANSLATE_NOOP("TBenchFigures", "Насосное среднее давление (PMEP), бар"),
     [](const TBenchCycle& C) { return C.Pmep; }, Bar, 2},
    {"fmep", QT_TRANSLATE_NOOP("TBenchFigures", "Среднее давление трения (FMEP), бар"),
     [](const TBenchCycle& C) { return C.Fmep; }, Bar, 2},
    {"bmep", QT_TRANSLATE_NOOP("TBenchFigures", "Среднее эффективное давление (BMEP), бар"),
     [](const TBenchCycle& C) { return C.Bmep; }, Bar, 2},
    {"torque", QT_TRANSLATE_NOOP("TBenchFigures", "Крутящий момент, Н·м"),
     [](const TBenchCycle& C) { return C.Torque; }, 1, 1},
    {"power", QT_TRANSLATE_NOOP("TBenchFigures", "Мощность, кВт"),
     [](const TBenchCycle& C) { return C.Power; }, Kilowatt, 2},
    {"gross_indicated_efficiency", QT_TRANSLATE_NOOP("TBenchFigures", "Индикаторный КПД брутто, %"),
     [](const TBenchCycle& C) { return C.GrossIndicatedEfficiency; }, Percent, 1},
    {"indicated_efficiency", QT_TRANSLATE_NOOP("TBenchFigures", "Индикаторный КПД, %"),
     [](const TBenchCycle& C) { return C.IndicatedEfficiency; }, Percent, 1},
    {"brake_efficiency", QT_TRANSLATE_NOOP("TBenchFigures", "Эффективный КПД, %"),
     [](const TBenchCycle& C) { return C.BrakeEfficiency; }, Percent, 1},
    {"bsfc", QT_TRANSLATE_NOOP("TBenchFigures", "Удельный расход топлива, г/(кВт·ч)"),
     [](const TBenchCycle& C) { return C.Bsfc; }, 1, 0},
    {"ca10", QT_TRANSLATE_NOOP("TBenchFigures", "Сгорело 10 %, ° после ВМТ"),
     [](const TBenchCycle& C) { return C.Ca10; }, 1, 1},
    {"ca50", QT_TRANSLATE_NOOP("TBenchFigures", "Сгорело 50 %, ° после ВМТ"),
     [](const TBenchCycle& C) { return C.Ca50; }, 1, 1},
    {"ca90", QT_TRANSLATE_NOOP("TBenchFigures", "Сгорело 90 %, ° после ВМТ"),
     [](const TBenchCycle& C) { return C.Ca90; }, 1, 1},
    {"peak_pressure", QT_TRANSLATE_NOOP("TBenchFigures", "Наибольшее давление, бар"),
     [](const TBenchCycle& C) { return C.PeakPressure; }, Bar, 1},
    {"peak_pressure_angle", QT_TRANSLATE_NOOP("TBenchFigures", "Угол наибольшего давления, ° после ВМТ"),
     [](const TBenchCycle& C) { return C.PeakPressureAngle; }, 1, 1},
    {"peak_temperature", QT_TRANSLATE_NOOP("TBenchFigures", "Наибольшая температура, К"),
     [](const TBenchCycle& C) { return C.PeakTemperature; }, 1, 0},
    {"peak_temperature_angle",
     QT_TRANSLATE_NOOP("TBenchFigures", "Угол наибольшей температуры, ° после ВМТ"),
     [](const TBenchCycle& C) { return C.PeakTemperatureAngle; }, 1, 1},
    {"exhaust_temperature",
     QT_TRANSLATE_NOOP("TBenchFigures", "Температура при открытии выпуска, К"),
     [](const TBenchCycle& C) { return C.ExhaustTemperature; }, 1, 0},
}};

// The parts share out the fuel's energy in joules, in the order brake, friction, pumping, walls,
// exhaust. Pumping work is negative when the engine spends work on breathing, so its sign is
// turned to make it a loss like the others: a PumpingWork of -20 J counts as 20 J. When the gas
// gives work back in the pumping strokes, this part comes out negative, and a caller that draws
// shares has to allow for that. No NaN check or scale is applied to these values.
const std::array<TBenchBalancePart, 5> Parts{{
    {QT_TRANSLATE_NOOP("TBenchFigures", "на тормоз"), QT_TRANSLATE_NOOP("TBenchFigures", "тормоз"),
     [](const TBenchCycle& C) { return C.BrakeWork; }},
    {QT_TRANSLATE_NOOP("TBenchFigures", "трение"), QT_TRANSLATE_NOOP("TBenchFigures", "тр."),
     [](const TBenchCycle& C) { return C.FrictionWork; }},
    {QT_TRANSLATE_NOOP("TBenchFigures", "насосные потери"), QT_TRANSLATE_NOOP("TBenchFigures", "нас."),
     [](const TBenchCycle& C) { return -C.PumpingWork; }},
    {QT_TRANSLATE_NOOP("TBenchFigures", "в стенки"), QT_TRANSLATE_NOOP("TBenchFigures", "ст."),
     [](const TBenchCycle& C) { return C.WallHeat; }},
    {QT_TRANSLATE_NOOP("TBenchFigures", "с выпуском"), QT_TRANSLATE_NOOP("TBenchFigures", "вып."),
     [](const TBenchCycle& C) { return C.ExhaustEnergy; }},
}};
// clang-format on

} // namespace

// The span points into the constant table, which lives as long as the program, so a caller may
// keep it or pointers to its entries without copying.
std::span<const TBenchFigure> BenchFigures() { return Figures; }

// Gives the value in the unit of the figure's title, not in the cycle's own; a caller must not
// apply Scale a second time.
std::optional<double> BenchFigureValue(const TBenchFigure& Figure, const TBenchCycle& Cycle) {
    const double Value = Figure.Get(Cycle);
    // An absent figure needs its own result because 0 is a proper value: a ca50 of 0 means that
    // half the charge had burned exactly at top dead centre. Only NaN counts as absent, so an
    // infinite value is passed on.
    if (std::isnan(Value)) {
        return std::nullopt;
    }
    return Value * Figure.Scale;
}

// The view keeps the table's order, and its entries stay valid for the whole run, as with
// BenchFigures.
std::span<const TBenchBalancePart> BenchBalanceParts() { return Parts; }
