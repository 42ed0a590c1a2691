#include "cli/CliApp.h"

#include "analysis/CycleJournal.h"
#include "analysis/JournalColumns.h"
#include "analysis/SweepCsv.h"
#include "analysis/SweepFigures.h"
#include "analysis/TraceCsv.h"
#include "cli/CheckedOutput.h"
#include "cli/CliArguments.h"
#include "cli/CliBench.h"
#include "cli/CliCycle.h"
#include "cli/CliLab.h"
#include "engine/CarbEngine.h"
#include "engine/EfficiencySweep.h"
#include "runtime/FloatFaults.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <optional>
#include <set>

namespace {

// Text after a six-space indent, filled to 86 characters; a list of names breaks after a comma.
std::string Filled(const std::string& Text) {
    constexpr std::size_t Width = 86;
    const std::string Indent = "      ";
    std::string Result;
    std::string Line = Indent;
    std::size_t At = 0;
    while (At < Text.size()) {
        const std::size_t Space = Text.find(' ', At);
        const std::size_t WordEnd = Space == std::string::npos ? Text.size() : Space;
        for (std::size_t Piece = At; Piece < WordEnd;) {
            const std::size_t Comma = Text.find(',', Piece);
            const std::size_t End = Comma < WordEnd ? Comma + 1 : WordEnd;
            const std::string Part =
                (Piece == At && Line != Indent ? " " : "") + Text.substr(Piece, End - Piece);
            if (Line != Indent && Line.size() + Part.size() > Width) {
                Result += Line + '\n';
                Line = Indent + Text.substr(Piece, End - Piece);
            } else {
                Line += Part;
            }
            Piece = End;
        }
        At = WordEnd + 1;
    }
    return Result + Line + '\n';
}

} // namespace

// The columns of ledger and cycles are the journal's (analysis/JournalColumns).
const std::string& CliUsage() {
    static const std::string Text =
        "Usage:\n"
        "  carb-engine-cli sweep compression|advance [--model M] [--gas G]\n"
        "      the chart window's points: x,label,parameter,started,calls,efficiency,value,\n"
        "      peak_temperature,exhaust_temperature,ideal_efficiency\n"
        "  carb-engine-cli cycle [--compression R] [--advance A] [--throttle T]\n"
        "      one Start on a fresh engine: started,calls,efficiency,period,omega,time\n"
        "  carb-engine-cli trace [--compression R] [--advance A] [--throttle T] [--steps N]\n"
        "                        [--detonate K]...\n"
        "      a fresh engine enters intake (row 0), then N calls of Process(5e-7):\n"
        "      step,stroke,angle,omega,energy,temperature,moles,pressure,volume,piston,time,\n"
        "      period,efficiency,notified\n"
        "  carb-engine-cli ledger [--compression R] [--advance A] [--throttle T]\n" +
        Filled("one fresh cycle's energy balance (J, fractions): started,calls," +
               JournalFigureNames() +
               "; a figure the cycle does not give is empty. net_work is the gross work of the "
               "closed strokes (expansion_work less compression_work, not the cycle's pv_work) "
               "and thermal_efficiency is net_work over heat_added; the columns keep their names") +
        "  carb-engine-cli loop [--compression R] [--advance A] [--throttle T]\n"
        "      one fresh cycle's states, one per step: step,stroke,volume,pressure,temperature\n"
        "  carb-engine-cli cycles [--cycles C] [--compression R] [--advance A] [--throttle T]\n"
        "                         [--speed S] [--detonate K]...\n" +
        Filled("a fresh engine enters intake and runs free, as in trace, through C complete "
               "cycles; one row per cycle: " +
               JournalCsvNames() +
               "; a figure the cycle does not give is empty, as in ledger; a stall ends the run "
               "early") +
        LabUsage() +
        "  carb-engine-cli --help\n"
        "\n"
        "Every command takes --model specified|refined|bench and --gas monatomic|air\n"
        "(defaults specified and monatomic; the bench below): the refined model follows exact\n"
        "adiabats, lets the gas expand to atmospheric pressure as the exhaust opens and takes\n"
        "its charge at 1 atm and 300 K; air has Cv = 2.5 R (gamma 1.4) in place of the\n"
        "monatomic 1.5 R (gamma 5/3).\n"
        "\n"
        "Ranges: R greater than 1 and at most 100 (default 6); A and T from 0 to 1 (defaults 0\n"
        "and 1); N from 0 to 100000000 (default 1000); K a call number from 1, pressing Detonate\n"
        "just before that call (it acts only in compression); --detonate may repeat; C from 1\n"
        "to 100000 (default 5); S a speed setting from 0 to 100, only written in the speed\n"
        "column (empty without --speed).\n"
        "Numbers are decimal. Exit status: 0 done, 1 the model raised an error or the output\n"
        "could not be written, 2 bad command line.\n" +
        BenchUsage();
    return Text;
}

namespace {

// The most cycles one run of cycles makes: a lesson's worth of the journal.
constexpr long long MaxCycles = 100000;

// Thrown while the command line is read; RunCli puts the program's name before Message and returns
// ExitUsage.
struct TUsageError {
    std::string Message;
};

// One structure serves all commands. An option the command does not take is refused by Takes, so
// its field keeps the default given here.
struct TOptions {
    Extended Compression = 6;
    Extended Advance = 0;
    Extended Throttle = 1;
    long long Steps = 1000;
    long long Cycles = 5;
    // -1 lies outside the accepted 0 to 100, so it cannot be mistaken for a given speed.
    int Speed = -1; // none given
    // Being a set, it ignores a call number given twice and lets the numbers come in any order.
    std::set<long long> Detonate;
    TEngineOptions Engine;
};

std::string Real(Extended Value) { return CsvReal(Value); }

const char* Bool(bool Value) { return Value ? "true" : "false"; }

// Standard output failed; Cause says why.
struct TOutputError {
    std::string Cause;
};

// Stops the run as soon as a write to Out has failed: called after every row, so that a full
// disk or a vanished reader ends the run at once, not after computing all of it.
void CheckOutput(std::ostream& Out) {
    // With a buffered stream the failure shows only when the buffer is emptied, so the run may go
    // on for some rows after the one that could not be written.
    if (!Out) {
        throw TOutputError{OutputFailure(Out)};
    }
}

// Kept apart from RequireRange because a number too large for its type has no value to compare,
// yet has to give the same message.
[[noreturn]] void OutOfRange(const std::string& Option, const std::string& Text,
                             const char* Range) {
    throw TUsageError{Option + ": " + ShownArgument(Text) + " is out of range (" + Range + ")"};
}

void RequireRange(bool InRange, const std::string& Option, const std::string& Text,
                  const char* Range) {
    if (!InRange) {
        OutOfRange(Option, Text, Range);
    }
}

Extended ParseReal(const std::string& Option, const std::string& Text, const char* Range) {
    // ReadCReal gets no end pointer below, so trailing text, as in "6x", would go unnoticed there;
    // this test has to refuse it first.
    if (!IsDecimalReal(Text)) {
        throw TUsageError{Option + ": expected a number, got '" + ShownArgument(Text) + "'"};
    }
    // strtold sets errno on a range error but does not clear it on success, so an old ERANGE would
    // otherwise be taken for this number's.
    errno = 0;
    // The decimal point is "." whatever the locale, as in every file the tool writes.
    const Extended Value = ReadCReal(Text.c_str(), nullptr);
    // A tiny number underflows towards zero and is judged by its range like any other.
    if (errno == ERANGE && !std::isfinite(Value)) {
        // "1e99999" overflows to infinity and ends here. "1e-99999" goes on as a value at or next
        // to zero, which --advance accepts and --compression refuses.
        OutOfRange(Option, Text, Range);
    }
    return Value;
}

long long ParseWhole(const std::string& Option, const std::string& Text, const char* Range) {
    if (!IsDecimalWhole(Text)) {
        throw TUsageError{Option + ": expected a whole number, got '" + ShownArgument(Text) + "'"};
    }
    errno = 0;
    const long long Value = std::strtoll(Text.c_str(), nullptr, 10);
    // strtoll answers an overflow with the nearest limit: 99999999999999999999 would silently
    // become 9223372036854775807. For --detonate, which has no upper bound of its own, this is the
    // only upper check.
    if (errno == ERANGE) {
        OutOfRange(Option, Text, Range);
    }
    return Value;
}

// "'a' or 'b'" (or "'a', 'b' or 'c'") of the names Name gives the values of Values.
template <typename T, std::size_t N, typename F>
std::string Alternatives(const std::array<T, N>& Values, F Name) {
    std::string Result;
    for (std::size_t I = 0; I < N; ++I) {
        Result += std::string(I == 0       ? ""
                              : I + 1 == N ? " or "
                                           : ", ") +
                  '\'' + Name(Values[I]) + '\'';
    }
    return Result;
}

// The words --model takes: the presets, then the test bench (CliBench).
constexpr std::array<const char*, 3> ModelWords{"specified", "refined", "bench"};
static_assert(ModelPresets.size() + 1 == ModelWords.size());

// --model and --gas, which every command takes. --model names a preset: its switches, keeping
// the gas.
void ParseEngineOption(const std::string& Option, const std::string& Text, TEngineOptions& Result) {
    TModel Model{};
    const bool IsModel = Option == "--model";
    const bool Valid = IsModel ? ParseModel(Text, Model) : ParseGas(Text, Result.Gas);
    if (!Valid) {
        throw TUsageError{Option + ": expected " +
                          (IsModel ? Alternatives(ModelWords, [](const char* M) { return M; })
                                   : Alternatives(EveryGas, [](TGas G) { return GasName(G); })) +
                          ", got '" + ShownArgument(Text) + "'"};
    }
    if (IsModel) {
        Result = TEngineOptions(Model, Result.Gas);
    }
}

// Which options a command takes beyond --model and --gas.
enum class TOptionSet {
    Engine,   // sweep: none
    Settings, // cycle, ledger, loop: the three controls
    Trace,    // the controls, --steps and --detonate
    Cycles,   // the controls, --cycles, --speed and --detonate
};

// ParseValue relies on this test: it does not check again whether an option is known or belongs to
// the command. A new option needs a line in both.
bool Takes(TOptionSet Set, const std::string& Option) {
    if (Option == "--model" || Option == "--gas") {
        return true;
    }
    if (Set == TOptionSet::Engine) {
        return false;
    }
    if (Option == "--compression" || Option == "--advance" || Option == "--throttle") {
        return true;
    }
    if (Option == "--detonate") {
        return Set == TOptionSet::Trace || Set == TOptionSet::Cycles;
    }
    return (Set == TOptionSet::Trace && Option == "--steps") ||
           (Set == TOptionSet::Cycles && (Option == "--cycles" || Option == "--speed"));
}

// Low and High are both allowed. Range is only the wording for the message and has to tell the
// same bounds.
long long ParseWholeIn(const std::string& Option, const std::string& Text, long long Low,
                       long long High, const char* Range) {
    const long long Value = ParseWhole(Option, Text, Range);
    RequireRange(Value >= Low && Value <= High, Option, Text, Range);
    return Value;
}

// The value of one option the command takes.
void ParseValue(const std::string& Option, const std::string& Text, TOptions& Result) {
    if (Option == "--model" || Option == "--gas") {
        ParseEngineOption(Option, Text, Result.Engine);
    } else if (Option == "--compression") {
        constexpr const char* Range = "greater than 1, at most 100";
        Result.Compression = ParseReal(Option, Text, Range);
        // The lower bound is open: 1 is refused and 100 accepted.
        RequireRange(Result.Compression > 1 && Result.Compression <= 100, Option, Text, Range);
    } else if (Option == "--advance") {
        Result.Advance = ParseReal(Option, Text, "0 to 1");
        RequireRange(Result.Advance >= 0 && Result.Advance <= 1, Option, Text, "0 to 1");
    } else if (Option == "--throttle") {
        Result.Throttle = ParseReal(Option, Text, "0 to 1");
        RequireRange(Result.Throttle >= 0 && Result.Throttle <= 1, Option, Text, "0 to 1");
    } else if (Option == "--steps") {
        Result.Steps = ParseWholeIn(Option, Text, 0, 100000000, "0 to 100000000");
    } else if (Option == "--cycles") {
        Result.Cycles = ParseWholeIn(Option, Text, 1, MaxCycles, "1 to 100000");
    } else if (Option == "--speed") {
        // The range check comes before the cast, so the narrowing to int loses nothing.
        Result.Speed = static_cast<int>(ParseWholeIn(Option, Text, 0, 100, "0 to 100"));
    } else {
        // Only --detonate is left here, since Takes has let no other option through.
        constexpr const char* Range = "a call number from 1";
        const long long Call = ParseWhole(Option, Text, Range);
        RequireRange(Call >= 1, Option, Text, Range);
        Result.Detonate.insert(Call);
    }
}

// The options from Args[First] on. Each is given at most once, but --detonate, which names a
// list of calls: a second value would otherwise silently replace the first.
TOptions ParseOptions(const std::vector<std::string>& Args, TOptionSet Set, std::size_t First = 1) {
    TOptions Result;
    std::set<std::string> Given;
    for (std::size_t I = First; I < Args.size(); ++I) {
        const std::string& Option = Args[I];
        if (!Takes(Set, Option)) {
            throw TUsageError{"unknown option '" + ShownArgument(Option) + "' for '" + Args[0] +
                              "'"};
        }
        if (Option != "--detonate" && !Given.insert(Option).second) {
            throw TUsageError{Option + ": given more than once"};
        }
        if (I + 1 >= Args.size()) {
            throw TUsageError{Option + ": missing value"};
        }
        ParseValue(Option, Args[++I], Result);
    }
    return Result;
}

// Has to run before the engine starts or enters intake, so that the run begins with these
// settings. The commands in this file that run the engine themselves call it inside FloatGuarded.
void Configure(TCarbEngine& Engine, const TOptions& Options) {
    Engine.SetCompression(Options.Compression);
    Engine.SetAdvance(Options.Advance);
    Engine.FThrottle = Options.Throttle;
}

void RunSweep(TSweepKind Kind, TEngineOptions Options, std::ostream& Out) {
    Out << SweepHeaderLine();
    for (int I = 0; I < SweepPointCount(Kind); ++I) {
        // A new engine for each point, so nothing carries over from the point before.
        TObservedEngine Engine(Options);
        Out << SweepLine(RunSweepFigures(Kind, I, Engine));
        CheckOutput(Out);
    }
}

void RunCycle(const TOptions& Options, std::ostream& Out) {
    TCarbEngine Engine(Options.Engine);
    long Calls = 0; // the steps the Start takes
    // Start makes its steps itself, so they can be counted only through the step notification.
    Engine.FOnStep = [&Calls](TCarbEngine&) { ++Calls; };
    const bool Started = FloatGuarded([&] {
        Configure(Engine, Options);
        return Engine.Start();
    });
    // A Start that fails is a result, not an error: the row says false and gives the figures the
    // engine was left with.
    Out << "started,calls,efficiency,period,omega,time\n"
        << Bool(Started) << ',' << Calls << ',' << Real(Engine.FEfficiency) << ','
        << Real(Engine.FPeriod) << ',' << Real(Engine.FOmega) << ',' << Real(Engine.FTime) << '\n';
}

// Writes Steps + 1 rows: row 0 for the state at the intake entry, then one after each call of
// Process. With --steps 0 only the header and row 0 appear.
void RunTrace(const TOptions& Options, std::ostream& Out) {
    TCarbEngine Engine(Options.Engine);
    std::string Notified;
    // Installed before the intake entry below, so that strokes notified there are listed in row 0.
    Engine.SetOnStroke([&](TCarbEngine& Sender) { AppendNotified(Notified, Sender.FStroke); });
    auto Row = [&](long long Step) {
        Out << TraceRow(Step, Engine, Notified) << '\n';
        CheckOutput(Out);
        // Cleared only after the row is out, so each row lists the strokes entered since the one
        // before it.
        Notified.clear();
    };
    Out << TraceHeader << '\n';
    FloatGuarded([&] {
        Configure(Engine, Options);
        Engine.SetStroke(stIntake);
    });
    Row(0);
    for (long long Call = 1; Call <= Options.Steps; ++Call) {
        // A press outside compression is dropped, not kept for later. With --detonate 10 the
        // stroke changes after row 9 is written, so the power entry is listed in row 10.
        if (Options.Detonate.count(Call) != 0 && Engine.FStroke == stCompression) {
            FloatGuarded([&] { Engine.SetStroke(stPower); });
        }
        Engine.Process(TCarbEngine::StepLength);
        Row(Call);
    }
}

// A cycle that has not closed in this many steps will not: the crank crawls (about 1000 steps
// make a cycle at the default settings, some ten thousand at the slowest that still run).
constexpr long long MaxCycleSteps = 1000000;

// Why a cycles run ended before its last cycle; empty when it did not.
std::string CyclesStopped(const TCarbEngine& Engine, long long Complete, long long StepsInCycle) {
    // Written as a negation so that a speed that is not a number counts as a stall too; FOmega < 0
    // would let it pass.
    if (!(Engine.FOmega >= 0)) {
        return "the engine stalled in cycle " + std::to_string(Complete + 1);
    }
    if (StepsInCycle >= MaxCycleSteps) {
        return "cycle " + std::to_string(Complete + 1) + " did not complete in " +
               std::to_string(MaxCycleSteps) + " steps";
    }
    return {};
}

// One engine from its intake entry, free-running as in trace, through N complete cycles: one
// journal row for each. A stall ends the run with the cycles already complete, and one line on
// Err says so; the status stays 0, as for a Start that stalls.
void RunCycles(const TOptions& Options, std::ostream& Out, std::ostream& Err) {
    TCarbEngine Engine(Options.Engine);
    TCycleJournal Journal;
    Journal.SetSpeed(Options.Speed);
    // Each row is written as its cycle completes and then forgotten: a long run holds one.
    std::optional<TCycleJournalRow> Made;
    Journal.SetSink([&Made](const TCycleJournalRow& Row) { Made = Row; });
    Engine.SetOnStroke([&](TCarbEngine& Sender) { Journal.StrokeEntered(Sender); });
    Out << CycleJournalHeader() << '\n';
    FloatGuarded([&] {
        Configure(Engine, Options);
        Engine.SetStroke(stIntake);
    });
    long long Call = 0;
    long long CycleStart = 0;
    long long Written = 0;
    std::string Stopped;
    while (Written < Options.Cycles && Stopped.empty()) {
        ++Call;
        if (Options.Detonate.count(Call) != 0 && Engine.FStroke == stCompression) {
            FloatGuarded([&] { Engine.SetStroke(stPower); });
            Journal.MarkDetonated();
        }
        Engine.Process(TCarbEngine::StepLength);
        FloatGuarded([&] { Journal.Stepped(Engine); });
        if (Made) {
            Out << CycleJournalRow(*Made) << '\n';
            CheckOutput(Out);
            Made.reset();
            ++Written;
            CycleStart = Call;
        }
        Stopped = CyclesStopped(Engine, Written, Call - CycleStart);
    }
    if (!Stopped.empty() && Written < Options.Cycles) {
        Err << "carb-engine-cli: " << Stopped << ", after " << Call << " steps; " << Written
            << " of " << Options.Cycles << " cycles written\n";
    }
}

void RunSweepCommand(const std::vector<std::string>& Args, std::ostream& Out) {
    if (Args.size() < 2) {
        throw TUsageError{"sweep: missing 'compression' or 'advance'"};
    }
    if (Args[1] != "compression" && Args[1] != "advance") {
        // An option in the kind's place is an argument the sweep did not expect there.
        throw TUsageError{Args[1].rfind("--", 0) == 0 ? "sweep: missing 'compression' or 'advance'"
                                                      : "sweep: expected 'compression' or "
                                                        "'advance', got '" +
                                                            ShownArgument(Args[1]) + "'"};
    }
    // Args[1] is the kind of sweep, so the options begin at 2.
    const TOptions Options = ParseOptions(Args, TOptionSet::Engine, 2);
    RunSweep(Args[1] == "compression" ? TSweepKind::Compression : TSweepKind::Advance,
             Options.Engine, Out);
}

// Writes out what is still buffered; a failure there is an output error like any other.
int Flushed(std::ostream& Out, std::ostream& Err, int Status) {
    // CheckOutput sees only failures of what has already left the buffer. This flush brings out
    // the rest while a failure can still change the exit status; ExitFault then replaces Status.
    Out.flush();
    if (!Out) {
        Err << "carb-engine-cli: cannot write output: " << OutputFailure(Out) << '\n';
        return ExitFault;
    }
    return Status;
}

} // namespace

int RunCli(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err) {
    const std::string Program = "carb-engine-cli: ";
    // Whole numbers too are written without the digit grouping a global locale may bring.
    Out.imbue(std::locale::classic());
    try {
        if (Args.size() == 1 && (Args[0] == "--help" || Args[0] == "-h")) {
            Out << CliUsage();
            return Flushed(Out, Err, ExitOk);
        }
        if (Args.empty()) {
            throw TUsageError{
                "missing command (sweep, cycle, trace, ledger, loop or cycles); see --help"};
        }
        if (UsesBenchModel(Args)) {
            return RunBenchCli(Args, Out, Err);
        }
        const std::string& Command = Args[0];
        if (Command == "sweep") {
            RunSweepCommand(Args, Out);
        } else if (Command == "cycle") {
            RunCycle(ParseOptions(Args, TOptionSet::Settings), Out);
        } else if (Command == "trace") {
            RunTrace(ParseOptions(Args, TOptionSet::Trace), Out);
        } else if (Command == "cycles") {
            RunCycles(ParseOptions(Args, TOptionSet::Cycles), Out, Err);
        } else if (Command == "lab") {
            return Flushed(Out, Err, RunLabCommand(Args, Out, Err));
        } else if (Command == "ledger" || Command == "loop") {
            const TOptions Options = ParseOptions(Args, TOptionSet::Settings);
            const auto Setup = [&](TCarbEngine& Engine) { Configure(Engine, Options); };
            Command == "ledger" ? RunLedger(Setup, Options.Engine, Out, Err)
                                : RunLoop(Setup, Options.Engine, Out);
        } else {
            throw TUsageError{"unknown command '" + ShownArgument(Command) + "'; see --help"};
        }
        return Flushed(Out, Err, ExitOk);
    } catch (const TUsageError& Error) {
        Err << Program << Error.Message << '\n';
        return ExitUsage;
    } catch (const TOutputError& Error) {
        Err << Program << "cannot write output: " << Error.Cause << '\n';
        return ExitFault;
    } catch (const Exception& Error) {
        Err << Program << Error.what() << '\n';
        return Flushed(Out, Err, ExitFault); // the rows before the fault stay
    }
}
