#pragma once

// The chart window's points as CSV: carb-engine-cli sweep and the chart's «Сохранить CSV…» write
// them with this one code, so one script reads both.

#include "analysis/SweepFigures.h"

#include <string>

// The header of a sweep, without the line end:
// x,label,parameter,started,calls,efficiency,value,peak_temperature,exhaust_temperature,
// ideal_efficiency
extern const char* const SweepHeader;

// One point's row, without the line end; reals in CsvReal's 21 digits.
std::string SweepRow(const TSweepFigures& Figures);
