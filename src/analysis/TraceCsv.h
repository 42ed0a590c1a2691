#pragma once

// The rows of an engine trace as CSV: carb-engine-cli trace and the main window's recording
// write them with this one code, so the two can never drift apart.

#include "engine/CarbEngine.h"

#include <string>

// A real in 21 significant digits, enough for every extended value to read back exactly.
std::string CsvReal(Extended Value);

// strtold in the C locale: "." is the decimal point whatever locale the process adopted.
Extended ReadCReal(const char* Text, char** End);

// The header of a trace, without the line end:
// step,stroke,angle,omega,energy,temperature,moles,pressure,volume,piston,time,period,
// efficiency,notified
extern const char* const TraceHeader;

// The numbers of one row: the engine's state after a step, a few copies, so that a row can be
// written later, and only when it is wanted. The pressure, volume and piston position are
// computed then, by the engine's own formulas on a cylinder standing where the engine stood.
struct TTraceState {
    int Stroke = 0;
    Extended Angle = 0;
    Extended Omega = 0;
    Extended Energy = 0;
    Extended Temperature = 0;
    Extended Moles = 0;
    Extended Time = 0;
    Extended Period = 0;
    Extended Efficiency = 0;
    // The geometry the derived quantities need besides the above.
    Extended Radius = 0;
    Extended RodLength = 0;
    Extended PistonArea = 0;
    Extended ClearanceHeight = 0;
};

TTraceState TraceState(const TCarbEngine& Engine);

// One row for the engine's state after step Step, without the line end. Notified lists the
// strokes entered since the previous row as numbers joined by ';' (empty when none); a list of
// two or more is written in double quotes.
// The derived quantities are computed under the floating-point guard.
std::string TraceRow(long long Step, const TCarbEngine& Engine, const std::string& Notified);
// The same row from the state taken at that step.
std::string TraceRow(long long Step, const TTraceState& State, const std::string& Notified);

// Appends Stroke to a Notified list.
void AppendNotified(std::string& Notified, TStroke Stroke);
