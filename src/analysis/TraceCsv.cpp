#include "analysis/TraceCsv.h"

#include "runtime/FloatFaults.h"

#include <cstdio>
#include <cstdlib>
#include <locale.h>

const char* const TraceHeader = "step,stroke,angle,omega,energy,temperature,moles,pressure,volume,"
                                "piston,time,period,efficiency,notified";

namespace {

locale_t CNumericLocale() {
    static const locale_t CLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    return CLocale;
}

} // namespace

std::string CsvReal(Extended Value) {
    // Data files never follow the process's numeric locale (the program adopts the desktop's,
    // where the decimal separator may be a comma): the C locale for this one call, this thread
    // only.
    const locale_t Previous = uselocale(CNumericLocale());
    char Buffer[64];
    std::snprintf(Buffer, sizeof Buffer, "%.21Lg", Value);
    uselocale(Previous);
    return Buffer;
}

Extended ReadCReal(const char* Text, char** End) {
    const locale_t Previous = uselocale(CNumericLocale());
    const Extended Value = std::strtold(Text, End);
    uselocale(Previous);
    return Value;
}

TTraceState TraceState(const TCarbEngine& Engine) {
    TTraceState State;
    State.Stroke = static_cast<int>(Engine.FStroke);
    State.Angle = Engine.FAngle;
    State.Omega = Engine.FOmega;
    State.Energy = Engine.FEnergy;
    State.Temperature = Engine.FTemperature;
    State.Moles = Engine.FMoles;
    State.Time = Engine.FTime;
    State.Period = Engine.FPeriod;
    State.Efficiency = Engine.FEfficiency;
    State.Radius = Engine.FRadius;
    State.RodLength = Engine.FRodLength;
    State.PistonArea = Engine.FPistonArea;
    State.ClearanceHeight = Engine.FClearanceHeight;
    return State;
}

namespace {

// Cylinder gives the derived quantities of State.
std::string Row(long long Step, const TTraceState& State, const TEngine& Cylinder,
                const std::string& Notified) {
    std::string Line = FloatGuarded([&] {
        return std::to_string(Step) + ',' + std::to_string(State.Stroke) + ',' +
               CsvReal(State.Angle) + ',' + CsvReal(State.Omega) + ',' + CsvReal(State.Energy) +
               ',' + CsvReal(State.Temperature) + ',' + CsvReal(State.Moles) + ',' +
               CsvReal(Cylinder.GetPressure()) + ',' + CsvReal(Cylinder.GetVolume()) + ',' +
               CsvReal(Cylinder.GetPistonPos()) + ',' + CsvReal(State.Time) + ',' +
               CsvReal(State.Period) + ',' + CsvReal(State.Efficiency) + ',';
    });
    // Two strokes in one step ("2;3") are quoted, so a reader splitting at semicolons (a
    // spreadsheet's separator) keeps them in one cell; a CSV reader still reads 2;3.
    if (Notified.find(';') != std::string::npos) {
        Line += '"' + Notified + '"';
    } else {
        Line += Notified;
    }
    return Line;
}

} // namespace

std::string TraceRow(long long Step, const TCarbEngine& Engine, const std::string& Notified) {
    return Row(Step, TraceState(Engine), Engine, Notified);
}

std::string TraceRow(long long Step, const TTraceState& State, const std::string& Notified) {
    TEngine Cylinder;
    Cylinder.FAngle = State.Angle;
    Cylinder.FTemperature = State.Temperature;
    Cylinder.FMoles = State.Moles;
    Cylinder.FRadius = State.Radius;
    Cylinder.FRodLength = State.RodLength;
    Cylinder.FPistonArea = State.PistonArea;
    Cylinder.FClearanceHeight = State.ClearanceHeight;
    return Row(Step, State, Cylinder, Notified);
}

void AppendNotified(std::string& Notified, TStroke Stroke) {
    if (!Notified.empty()) {
        Notified += ';';
    }
    Notified += std::to_string(static_cast<int>(Stroke));
}
