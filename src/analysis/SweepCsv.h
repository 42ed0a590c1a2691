#pragma once

// The chart window's points as CSV: carb-engine-cli sweep and the chart's «Сохранить CSV…» write
// them with this one code, so one script reads both.

#include "analysis/SweepFigures.h"

#include <string>
#include <vector>

// The header of a sweep, without the line end:
// x,label,parameter,started,calls,efficiency,value,peak_temperature,exhaust_temperature,
// ideal_efficiency
extern const char* const SweepHeader;

// One point's row, without the line end; reals in CsvReal's 21 digits.
std::string SweepRow(const TSweepFigures& Figures);

// The lines of a sweep's file, each ended by "\n": the header, then one per point. The tool
// prints them as each point is run; the chart window writes them all at once.
std::string SweepHeaderLine();
std::string SweepLine(const TSweepFigures& Figures);
// The whole file of Points.
std::string SweepCsv(const std::vector<TSweepFigures>& Points);
