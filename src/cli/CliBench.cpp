/*
 * Runs the command line's commands on the bench engine and writes their results as CSV.
 * UsesBenchModel tells whether a command line belongs here; RunBenchCli then passes it to
 * Dispatch, which parses all options before the chosen command writes its header, so a bad command
 * line leaves the output untouched. Engine work goes through FloatGuarded, and the commands with
 * many rows check the stream after each one. Failures travel as exceptions to RunBenchCli, which
 * turns them into one message and an exit status.
 */
#include "cli/CliBench.h"

#include "analysis/BenchColumns.h"
#include "analysis/JournalColumns.h"
#include "analysis/TraceCsv.h"
#include "cli/CheckedOutput.h"
#include "cli/CliApp.h"
#include "cli/CliArguments.h"
#include "engine/bench/BenchRun.h"
#include "runtime/Exception.h"
#include "runtime/FloatFaults.h"

#include <cmath>
#include <numbers>
#include <set>
#include <sstream>

namespace {

// Thrown for a bad command line, before anything is written; RunBenchCli answers it with
// ExitUsage.
struct TBenchUsageError {
    std::string Message;
};
// Thrown once the output stream has failed. The cause is taken at the throw, and RunBenchCli
// answers with ExitFault without trying to flush again.
struct TBenchOutputError {
    std::string Cause;
};

// Everything the options can set, starting from the defaults. Steps matters only to trace, Cycles
// and Speed only to cycles; a Speed of -1 means that none was given.
struct TBenchCli {
    TBenchOptions Model;
    TBenchSettings Settings;
    long long Steps = BenchModel::StepsPerCycle;
    long long Cycles = 5;
    int Speed = -1;
};

enum class TBenchCommand { Sweep, Cycle, Trace, Ledger, Loop, Cycles };

std::string Real(double Value) { return CsvReal(static_cast<Extended>(Value)); }

// Ends a run at the first row that cannot be written, instead of computing the rest. The one-row
// commands, cycle and ledger, leave this to the final flush in RunBenchCli.
void Check(std::ostream& Out) {
    if (!Out) {
        throw TBenchOutputError{OutputFailure(Out)};
    }
}

// Both bounds are included. Range is only the wording for the message, so it must be changed
// together with Low and High. A number too large for a double becomes infinite and is reported as
// out of range.
double ParseReal(const std::string& Option, const std::string& Text, double Low, double High,
                 const char* Range) {
    if (!IsDecimalReal(Text)) {
        throw TBenchUsageError{Option + ": expected a number, got '" + ShownArgument(Text) + "'"};
    }
    const double Value = static_cast<double>(ReadCReal(Text.c_str(), nullptr));
    if (!(std::isfinite(Value) && Value >= Low && Value <= High)) {
        throw TBenchUsageError{Option + ": " + ShownArgument(Text) + " is out of range (" + Range +
                               ")"};
    }
    return Value;
}

// The spelling is checked first, so "1e3" and "2.5" are refused although ParseReal would read
// them. Going through double loses nothing here: the largest bound passed in is 100000000, far
// below 2^53, up to which a double holds every whole number.
long long ParseWhole(const std::string& Option, const std::string& Text, long long Low,
                     long long High, const char* Range) {
    if (!IsDecimalWhole(Text)) {
        throw TBenchUsageError{Option + ": expected a whole number, got '" + ShownArgument(Text) +
                               "'"};
    }
    return static_cast<long long>(
        ParseReal(Option, Text, static_cast<double>(Low), static_cast<double>(High), Range));
}

// Decides by command which options are legal, before any value is looked at. Part switches are
// looked up by name without the leading dashes; ParseValue relies on this having succeeded.
bool Takes(TBenchCommand Command, const std::string& Option) {
    if (Option == "--model" || Option == "--rpm" || Option == "--burn-duration" ||
        Option == "--compression" || Option == "--advance" || Option == "--throttle") {
        return true;
    }
    if (Option.rfind("--", 0) == 0 && FindBenchSwitch(Option.substr(2))) {
        return true;
    }
    return (Command == TBenchCommand::Trace && Option == "--steps") ||
           (Command == TBenchCommand::Cycles && (Option == "--cycles" || Option == "--speed"));
}

void ParseValue(const std::string& Option, const std::string& Text, TBenchCli& Result) {
    if (Option == "--model") {
        // Reached by `--model refined --model bench`: the second pair selected the bench, and the
        // first one arrives here with another value.
        if (Text != "bench") {
            throw TBenchUsageError{"--model: given more than once"};
        }
    } else if (Option == "--rpm") {
        Result.Model.Rpm = ParseReal(Option, Text, BenchMinRpm, BenchMaxRpm, "1000 to 6000");
    } else if (Option == "--burn-duration") {
        Result.Model.BurnDuration = ParseReal(Option, Text, BenchMinBurn, BenchMaxBurn, "30 to 70");
    } else if (Option == "--compression") {
        Result.Settings.Compression = ParseReal(Option, Text, 2, 20, "2 to 20");
    } else if (Option == "--advance") {
        Result.Settings.Advance = ParseReal(Option, Text, 0, BenchMaxAdvance, "0 to 60 degrees");
    } else if (Option == "--throttle") {
        Result.Settings.Throttle = ParseReal(Option, Text, 0.2, 1, "0.2 to 1");
    } else if (Option == "--steps") {
        Result.Steps = ParseWhole(Option, Text, 0, 100000000, "0 to 100000000");
    } else if (Option == "--cycles") {
        Result.Cycles = ParseWhole(Option, Text, 1, 100000, "1 to 100000");
    } else if (Option == "--speed") {
        Result.Speed = static_cast<int>(ParseWhole(Option, Text, 0, 100, "0 to 100"));
    } else {
        // What is left after the named options is a part switch. Takes has already found it, so
        // the lookup below can be dereferenced; its Field is a pointer to the member of the model
        // options that the word sets.
        if (Text != "on" && Text != "off") {
            throw TBenchUsageError{Option + ": expected 'on' or 'off', got '" +
                                   ShownArgument(Text) + "'"};
        }
        Result.Model.*FindBenchSwitch(Option.substr(2))->Field = Text == "on";
    }
}

// Reads option and value pairs from First on, which is 2 for sweep, where Args[1] is the kind, and
// 1 for the other commands. An option is checked for being known, then for being repeated, then
// for having a value, and the first failure is the one reported.
TBenchCli ParseOptions(const std::vector<std::string>& Args, TBenchCommand Command,
                       std::size_t First) {
    TBenchCli Result;
    std::set<std::string> Given;
    for (std::size_t I = First; I < Args.size(); I += 2) {
        const std::string& Option = Args[I];
        if (!Takes(Command, Option)) {
            // These two are options of the other models, so the message says that they do not go
            // with the bench instead of calling them unknown.
            const bool Other = Option == "--gas" || Option == "--detonate";
            throw TBenchUsageError{Other ? Option + ": not with --model bench"
                                         : "unknown option '" + ShownArgument(Option) + "' for '" +
                                               Args[0] + "' with --model bench"};
        }
        if (!Given.insert(Option).second) {
            throw TBenchUsageError{Option + ": given more than once"};
        }
        if (I + 1 >= Args.size()) {
            throw TBenchUsageError{Option + ": missing value"};
        }
        ParseValue(Option, Args[I + 1], Result);
    }
    return Result;
}

std::string StrokeNumber(TStroke Stroke) { return std::to_string(static_cast<int>(Stroke)); }

// Each point is a separate run with the same options. The started column is the fixed word true.
void RunSweep(TBenchSweepKind Kind, const TBenchCli& Cli, std::ostream& Out) {
    Out << "x,label,parameter,started,calls,efficiency,value,peak_temperature,"
           "exhaust_temperature,ideal_efficiency,indicated_efficiency,cycles\n";
    for (int I = 0; I < BenchSweepPointCount(Kind); ++I) {
        const TBenchSweepPoint P =
            FloatGuarded([&] { return RunBenchSweepPoint(Kind, I, Cli.Model, Cli.Settings); });
        const TBenchCycle& C = P.Run.Cycle;
        // The value column is the efficiency in whole percent. In the default rounding mode
        // nearbyint takes a half to the even neighbour, so 24.5 gives 24, where lround alone would
        // give 25; lround then only converts.
        Out << P.X << ',' << P.Label << ',' << Real(P.Parameter) << ",true," << P.Run.Steps << ','
            << Real(C.BrakeEfficiency) << ','
            << std::lround(std::nearbyint(C.BrakeEfficiency * 100)) << ','
            << Real(C.PeakTemperature) << ',' << Real(C.ExhaustTemperature) << ','
            << Real(BenchOttoEfficiency(C.Settings.Compression)) << ','
            << Real(C.IndicatedEfficiency) << ',' << P.Run.Cycles << '\n';
        Check(Out);
    }
}

// The engine used here is not handed back, only its results, which is why RunLoop has to step one
// of its own.
TBenchRun Run(const TBenchCli& Cli) {
    return FloatGuarded([&] { return RunBenchToRepeat(Cli.Model, Cli.Settings); });
}

void RunCycle(const TBenchCli& Cli, std::ostream& Out) {
    const TBenchRun R = Run(Cli);
    // Omega is the set speed in radians per second: 3000 rpm times pi / 30 is about 314.16. Time
    // is the reported cycle's period times the number of cycles run.
    Out << "started,calls,efficiency,period,omega,time\ntrue," << R.Steps << ','
        << Real(R.Cycle.BrakeEfficiency) << ',' << Real(R.Cycle.Period) << ','
        << Real(Cli.Model.Rpm * std::numbers::pi / 30) << ',' << Real(R.Cycle.Period * R.Cycles)
        << '\n';
}

void RunLedger(const TBenchCli& Cli, std::ostream& Out) {
    const TBenchRun R = Run(Cli);
    // The four names added at the end must stay in the order in which their values are written
    // below.
    std::string Header = "started,calls," + JournalFigureNames() + ',' + BenchColumnNames() +
                         ",peak_pressure,peak_temperature,exhaust_temperature,repeat_cycles";
    Out << Header << "\ntrue," << R.Steps;
    // The fields are looked up by the same list of names that made the header, so each value falls
    // under its own heading even if the list changes. Ledger takes no --speed, hence the -1.
    std::istringstream Names(JournalFigureNames());
    for (std::string Name; std::getline(Names, Name, ',');) {
        Out << ',' << BenchJournalField(Name, R.Cycle, Cli.Model, -1);
    }
    Out << ',' << BenchColumnFields(R.Cycle) << ',' << Real(R.Cycle.PeakPressure) << ','
        << Real(R.Cycle.PeakTemperature) << ',' << Real(R.Cycle.ExhaustTemperature) << ','
        << R.Cycles << '\n';
}

// Row 0 is the engine before its first step, so N steps give N + 1 rows, and `--steps 0` still
// writes one.
void RunTrace(const TBenchCli& Cli, std::ostream& Out) {
    TBenchEngine Engine(Cli.Model, Cli.Settings);
    Out << "step,stroke,angle,temperature,pressure,volume,burned,torque,time\n";
    auto Row = [&](long long Step) {
        Out << Step << ',' << StrokeNumber(Engine.Stroke()) << ',' << Real(Engine.Angle()) << ','
            << Real(Engine.Temperature()) << ',' << Real(Engine.Pressure()) << ','
            << Real(Engine.Volume()) << ',' << Real(Engine.Burned()) << ','
            << Real(FloatGuarded([&] { return Engine.Torque(); })) << ',' << Real(Engine.Time())
            << '\n';
        Check(Out);
    };
    Row(0);
    for (long long Step = 1; Step <= Cli.Steps; ++Step) {
        FloatGuarded([&] { Engine.Step(); });
        Row(Step);
    }
}

// Works in two passes. The first run finds how many cycles the bench needs to repeat; a second
// engine with the same options then runs that many cycles unrecorded, and the cycle after them is
// written step by step.
void RunLoop(const TBenchCli& Cli, std::ostream& Out) {
    TBenchEngine Engine(Cli.Model, Cli.Settings);
    const TBenchRun R = Run(Cli);
    FloatGuarded([&] {
        for (int Cycle = 0; Cycle < R.Cycles; ++Cycle) {
            Engine.RunCycle();
        }
    });
    Out << "step,stroke,volume,pressure,temperature\n";
    // Both ends of the cycle are written, one row more than it has steps, so that the curve can
    // close.
    for (int Step = 0; Step <= BenchModel::StepsPerCycle; ++Step) {
        if (Step > 0) {
            FloatGuarded([&] { Engine.Step(); });
        }
        // After the last step the cycle is complete, so the closing row is labelled exhaust
        // instead of asking the engine for its stroke.
        Out << Step << ','
            << StrokeNumber(Step == BenchModel::StepsPerCycle ? stExhaust : Engine.Stroke()) << ','
            << Real(Engine.Volume()) << ',' << Real(Engine.Pressure()) << ','
            << Real(Engine.Temperature()) << '\n';
        Check(Out);
    }
}

// One engine is carried through all the cycles, and recording starts with its first, without
// waiting for a repeating cycle as ledger does. The row's first part follows the journal's list of
// names, the rest the bench columns, in the header's order.
void RunCycles(const TBenchCli& Cli, std::ostream& Out) {
    TBenchEngine Engine(Cli.Model, Cli.Settings);
    Out << JournalCsvNames() << ',' << BenchColumnNames() << '\n';
    for (long long I = 0; I < Cli.Cycles; ++I) {
        FloatGuarded([&] { Engine.RunCycle(); });
        std::istringstream Names(JournalCsvNames());
        bool First = true;
        for (std::string Name; std::getline(Names, Name, ',');) {
            Out << (First ? "" : ",")
                << BenchJournalField(Name, Engine.LastCycle(), Cli.Model, Cli.Speed);
            First = false;
        }
        Out << ',' << BenchColumnFields(Engine.LastCycle()) << '\n';
        Check(Out);
    }
}

// An option standing where the kind belongs counts as a missing kind, not as a wrong one.
TBenchSweepKind SweepKind(const std::vector<std::string>& Args) {
    const char* const Expected = "'advance', 'compression', 'throttle' or 'rpm'";
    if (Args.size() < 2 || Args[1].rfind("--", 0) == 0) {
        throw TBenchUsageError{std::string("sweep: missing ") + Expected};
    }
    const std::string& Kind = Args[1];
    if (Kind == "advance" || Kind == "compression" || Kind == "throttle" || Kind == "rpm") {
        // Rpm is the last branch without a test of its own, so a new kind must be added both to
        // the condition above and to this chain.
        return Kind == "advance"       ? TBenchSweepKind::Advance
               : Kind == "compression" ? TBenchSweepKind::Compression
               : Kind == "throttle"    ? TBenchSweepKind::Throttle
                                       : TBenchSweepKind::Rpm;
    }
    throw TBenchUsageError{std::string("sweep: expected ") + Expected + ", got '" +
                           ShownArgument(Kind) + "'"};
}

void Dispatch(const std::vector<std::string>& Args, std::ostream& Out) {
    const std::string& Command = Args[0];
    if (Command == "sweep") {
        // Kept apart from the call below, because C++ does not fix the order in which a call's
        // arguments are evaluated. For `sweep --model bench` the missing kind must be reported
        // first; ParseOptions, starting at index 2, would complain of an unknown option 'bench'.
        const TBenchSweepKind Kind = SweepKind(Args);
        RunSweep(Kind, ParseOptions(Args, TBenchCommand::Sweep, 2), Out);
    } else if (Command == "cycle") {
        RunCycle(ParseOptions(Args, TBenchCommand::Cycle, 1), Out);
    } else if (Command == "trace") {
        RunTrace(ParseOptions(Args, TBenchCommand::Trace, 1), Out);
    } else if (Command == "ledger") {
        RunLedger(ParseOptions(Args, TBenchCommand::Ledger, 1), Out);
    } else if (Command == "loop") {
        RunLoop(ParseOptions(Args, TBenchCommand::Loop, 1), Out);
    } else if (Command == "cycles") {
        RunCycles(ParseOptions(Args, TBenchCommand::Cycles, 1), Out);
    } else {
        throw TBenchUsageError{"unknown command '" + ShownArgument(Command) + "'; see --help"};
    }
}

// Text broken after a six-space indent into lines of at most 86 characters; a list of names
// breaks after a comma.
std::string Wrapped(const std::string& Text) {
    const std::string Indent = "      ";
    std::string Result, Line = Indent;
    std::istringstream Words(Text);
    for (std::string Word; Words >> Word;) {
        bool Joined = false; // the piece continues a list, without a space
        for (std::size_t At = 0; At < Word.size();) {
            const std::size_t Comma = Word.find(',', At);
            const std::size_t End = Comma == std::string::npos ? Word.size() : Comma + 1;
            const std::string Piece = Word.substr(At, End - At);
            const std::string Space = Line == Indent || Joined ? "" : " ";
            // The added space counts: on a line of 80 characters a piece of 6 fits when it
            // continues a list, making 86, but as a new word it needs 87 and moves down. A piece
            // too long for any line still goes on an otherwise empty one, so no blank line
            // appears.
            if (Line != Indent && Line.size() + Space.size() + Piece.size() > 86) {
                Result += Line + '\n';
                Line = Indent + Piece;
            } else {
                Line += Space + Piece;
            }
            Joined = true;
            At = End;
        }
    }
    return Result + Line + '\n';
}

} // namespace

// The switch lines are built from BenchSwitches and the column names come from their own function,
// so both follow their source. The ranges and defaults are typed into the text and must be changed
// by hand together with ParseValue and the option defaults.
std::string BenchUsage() {
    std::string Parts;
    for (const TBenchSwitch& Switch : BenchSwitches) {
        Parts += "      --" + std::string(Switch.Name) + " on|off: " + Switch.Meaning + '\n';
    }
    return "\nThe test bench, --model bench (with every command; not with --gas or --detonate):\n"
           "  carb-engine-cli sweep advance|compression|throttle|rpm --model bench [SETTINGS]\n" +
           Wrapped("each point a fresh bench run to a repeating cycle: x,label,parameter,started,"
                   "calls,efficiency,value,peak_temperature,exhaust_temperature,ideal_efficiency,"
                   "indicated_efficiency,cycles (efficiency the brake efficiency; parameter the "
                   "advance in degrees 0, 6 ... 60, the ratio 4 ... 14, the intake pressure "
                   "0.3 ... 1 atm or the speed 1000 ... 6000 rpm; cycles the cycles it took)") +
           "  carb-engine-cli cycle|ledger|loop|cycles|trace --model bench [SETTINGS]\n" +
           Wrapped("cycle, ledger and loop run a fresh bench to a repeating cycle and write it; "
                   "ledger adds " +
                   BenchColumnNames() +
                   ",peak_pressure,peak_temperature,exhaust_temperature,repeat_cycles; cycles "
                   "adds the same columns, from indicated_efficiency to burn_duration; trace "
                   "writes steps of 0.5 degrees: step,stroke,angle,temperature,pressure,volume,"
                   "burned,torque,time") +
           "  SETTINGS: [--rpm N] [--burn-duration D] [--compression R] [--advance A]\n"
           "            [--throttle T] [--PART on|off]... (and --steps, --cycles, --speed)\n" +
           Wrapped("N the dynamometer's speed, 1000 to 6000 rpm (default 3000); D the burn's "
                   "duration, 30 to 70 crank degrees (50); R 2 to 20 (8); A the spark advance, "
                   "0 to 60 degrees before top dead centre (0); T the intake pressure in "
                   "atmospheres, 0.2 to 1 (1). Every PART is on by default:") +
           Parts;
}

// Looks for the two words side by side without parsing the rest, since the answer decides which
// parser is used. The search starts after the command word, and an empty command line gives false.
bool UsesBenchModel(const std::vector<std::string>& Args) {
    for (std::size_t I = 1; I + 1 < Args.size(); ++I) {
        if (Args[I] == "--model" && Args[I + 1] == "bench") {
            return true;
        }
    }
    return false;
}

// Args must hold at least the command word, which Dispatch reads unchecked. An engine error does
// not return at once: it sets the status and goes on to the flush, so that the rows made before it
// still reach the output.
int RunBenchCli(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err) {
    const std::string Program = "carb-engine-cli: ";
    int Status = ExitOk;
    try {
        Dispatch(Args, Out);
    } catch (const TBenchUsageError& Error) {
        Err << Program << Error.Message << '\n';
        return ExitUsage;
    } catch (const TBenchOutputError& Error) {
        Err << Program << "cannot write output: " << Error.Cause << '\n';
        return ExitFault;
    } catch (const Exception& Error) {
        Err << Program << Error.what() << '\n';
        Status = ExitFault;
    }
    Out.flush();
    // A failure may show only when the buffered rows are written out, so even a run that finished
    // can end here with ExitFault. After an engine error this adds a second message.
    if (!Out) {
        Err << Program << "cannot write output: " << OutputFailure(Out) << '\n';
        return ExitFault;
    }
    return Status;
}
