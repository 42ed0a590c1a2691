/*
 * Works out the figures a lab expects by running the models, and writes them as CSV. LabAnswers
 * walks the measured steps: a bench step gets its figure from BestAdvance, any other point from
 * the journal row that ModelRow takes off a fresh engine. ExpectedTrend needs the answers of a
 * single step in point order, so LabAnswersCsv regroups the flat list by step number before
 * calling it.
 */
#include "labs/LabAnswers.h"

#include "analysis/JournalColumns.h"
#include "analysis/TraceCsv.h"
#include "engine/bench/BenchRun.h"
#include "runtime/FloatFaults.h"

#include <cmath>

namespace {

// As carb-engine-cli cycles: a cycle that has not closed in this many steps will not.
constexpr long long MaxCycleSteps = 1000000;

std::string Real(double Value) { return CsvReal(static_cast<Extended>(Value)); }

} // namespace

std::optional<TCycleJournalRow> ModelRow(const TLabSettings& Settings) {
    TCarbEngine Engine(Settings.Options);
    TCycleJournal Journal;
    std::optional<TCycleJournalRow> Made;
    // The sink and the stroke handler are set before the intake is entered, so the journal is
    // already listening when the cycle starts. Both refer to locals of this call, so neither may
    // be kept beyond it.
    Journal.SetSink([&Made](const TCycleJournalRow& Row) { Made = Row; });
    Engine.SetOnStroke([&](TCarbEngine& Sender) { Journal.StrokeEntered(Sender); });
    FloatGuarded([&] {
        Engine.SetCompression(Settings.Compression);
        Engine.SetAdvance(Settings.Advance);
        Engine.FThrottle = Settings.Throttle;
        Engine.SetStroke(stIntake);
    });
    // The row's arrival in Made ends the run. Without one, a speed below zero or the step limit
    // ends it, and the caller gets none.
    for (long long Step = 0; Step < MaxCycleSteps && !Made && Engine.FOmega >= 0; ++Step) {
        Engine.Process(TCarbEngine::StepLength);
        FloatGuarded([&] { Journal.Stepped(Engine); });
    }
    return Made;
}

std::string ColumnUnit(int Column) {
    const TJournalColumn& C = JournalColumnTable()[static_cast<std::size_t>(Column)];
    switch (C.Unit) {
    case TJournalUnit::Percent:
        return "%";
    case TJournalUnit::Millisecond:
        return "ms";
    case TJournalUnit::Atmosphere:
    case TJournalUnit::StandardAtmosphere:
        return "atm";
    case TJournalUnit::Kilo:
        return "kW";
    case TJournalUnit::Bar:
        return "bar";
    case TJournalUnit::Same:
        break;
    }
    // A column shown as it is stored has its unit only in its title, so these endings must match
    // the table's titles letter for letter; a title with another ending gives an empty unit.
    const std::string_view Title = C.Title;
    if (Title.ends_with(", Дж")) {
        return "J";
    }
    if (Title.ends_with(", К")) {
        return "K";
    }
    if (Title.ends_with(", ° до ВМТ")) {
        return "deg";
    }
    return {};
}

std::vector<TLabAnswer> LabAnswers(const TLab& Lab) {
    std::vector<TLabAnswer> Result;
    for (std::size_t S = 0; S < Lab.Steps.size(); ++S) {
        const TLabStep& Step = Lab.Steps[S];
        // Skipped steps still count: Step is the place in the lab, so when step 1 measures nothing
        // and step 2 does, the first answer has Step 2.
        if (!Step.Measure) {
            continue;
        }
        for (std::size_t P = 0; P < Step.Points.size(); ++P) {
            TLabAnswer Answer;
            Answer.Step = static_cast<int>(S + 1);
            Answer.Point = static_cast<int>(P + 1);
            Answer.Settings = Step.Points[P];
            Answer.Column = Step.Measure->Column;
            Answer.Tolerance = Step.Tolerance;
            if (Step.Bench) {
                Answer.Bench = Step.Bench;
                Answer.Shown = BestAdvance(Step.Bench->Options, Step.Bench->Held);
                Answer.Field = CsvReal(static_cast<Extended>(*Answer.Shown));
                Result.push_back(std::move(Answer));
                continue;
            }
            // A stalled engine still gets its answer, with Field and Shown empty, so a measured
            // step has as many answers as points.
            Answer.Row = ModelRow(Answer.Settings);
            if (Answer.Row) {
                Answer.Field = JournalField(*Answer.Row, Answer.Column);
                Answer.Shown = JournalValue(*Answer.Row, Answer.Column);
            }
            Result.push_back(std::move(Answer));
        }
    }
    return Result;
}

std::optional<TTrend> ExpectedTrend(const std::vector<TLabAnswer>& StepAnswers) {
    if (StepAnswers.size() < 2 || !StepAnswers.front().Shown || !StepAnswers.back().Shown) {
        return std::nullopt;
    }
    // Only the first and last points decide. With a tolerance of 2, figures of 30, 45 and 31
    // change by 1 and so stay; a change of exactly 2 stays too.
    const double Change = *StepAnswers.back().Shown - *StepAnswers.front().Shown;
    const double Tolerance = StepAnswers.front().Tolerance;
    return Change > Tolerance ? TTrend::Rises : Change < -Tolerance ? TTrend::Falls : TTrend::Stays;
}

const char* TrendName(TTrend Trend) {
    switch (Trend) {
    case TTrend::Rises:
        return "rises";
    case TTrend::Falls:
        return "falls";
    case TTrend::Stays:
        return "stays";
    }
    return "";
}

std::string LabAnswersCsv(const TLab& Lab) {
    const std::vector<TLabAnswer> Answers = LabAnswers(Lab);
    std::string Out = "step,point,column,model,gas,compression,advance,throttle,expected,shown,"
                      "tolerance,unit,trend\n";
    for (std::size_t I = 0; I < Answers.size(); ++I) {
        const TLabAnswer& A = Answers[I];
        std::vector<TLabAnswer> Step;
        for (const TLabAnswer& Other : Answers) {
            if (Other.Step == A.Step) {
                Step.push_back(Other);
            }
        }
        const std::optional<TTrend> Trend = ExpectedTrend(Step);
        // A bench step's settings are the bench's: its ratio, the advance found, the intake
        // pressure in atmospheres.
        const bool Bench = A.Bench.has_value();
        // Empty figures keep their commas, so a stalled point's line has the header's 13 fields as
        // well. On a bench line the advance and the expected field are both the advance that was
        // found.
        Out += std::to_string(A.Step) + ',' + std::to_string(A.Point) + ',' +
               JournalColumnTable()[static_cast<std::size_t>(A.Column)].Name + ',' +
               (Bench ? BenchModelName(A.Bench->Options) : ModelName(A.Settings.Options)) + ',' +
               (Bench ? "air" : GasName(A.Settings.Options.Gas)) + ',' +
               (Bench ? Real(A.Bench->Held.Compression) : CsvReal(A.Settings.Compression)) + ',' +
               (Bench ? A.Field : CsvReal(A.Settings.Advance)) + ',' +
               (Bench ? Real(A.Bench->Held.Throttle) : CsvReal(A.Settings.Throttle)) + ',' +
               A.Field + ',' + (A.Shown ? Real(*A.Shown) : std::string()) + ',' +
               Real(A.Tolerance) + ',' + ColumnUnit(A.Column) + ',' +
               (Trend ? TrendName(*Trend) : "") + '\n';
    }
    return Out;
}
