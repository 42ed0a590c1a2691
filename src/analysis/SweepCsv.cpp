/*
 * Builds a sweep's CSV from one row function: SweepLine adds the line end to SweepRow, and
 * SweepCsv joins the header and those lines, so text written line by line equals text written
 * whole.
 */
#include "analysis/SweepCsv.h"

#include "analysis/TraceCsv.h"

const char* const SweepHeader = "x,label,parameter,started,calls,efficiency,value,peak_temperature,"
                                "exhaust_temperature,ideal_efficiency";

std::string SweepRow(const TSweepFigures& Figures) {
    const TSweepPoint& Point = Figures.Point;
    // The fields follow the order of the names in SweepHeader; a column added or moved here has to
    // change there too.
    return std::to_string(Point.X) + ',' + Point.Label + ',' + CsvReal(Point.Parameter) + ',' +
           (Point.Started ? "true" : "false") + ',' + std::to_string(Figures.Calls) + ',' +
           CsvReal(Point.Efficiency) + ',' + std::to_string(Point.Value) + ',' +
           CsvReal(Figures.PeakTemperature) + ',' + CsvReal(Figures.ExhaustTemperature) + ',' +
           CsvReal(Figures.IdealEfficiency);
}

std::string SweepHeaderLine() { return std::string(SweepHeader) + '\n'; }

std::string SweepLine(const TSweepFigures& Figures) { return SweepRow(Figures) + '\n'; }

std::string SweepCsv(const std::vector<TSweepFigures>& Points) {
    std::string Text = SweepHeaderLine();
    for (const TSweepFigures& Figures : Points) {
        Text += SweepLine(Figures);
    }
    return Text;
}
