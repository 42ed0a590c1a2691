#include "cli/CliApp.h"

#include "analysis/SweepCsv.h"
#include "analysis/SweepFigures.h"
#include "analysis/TraceCsv.h"
#include "cli/CheckedOutput.h"
#include "cli/CliArguments.h"
#include "cli/CliCycle.h"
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

const char* const CliUsage =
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
    "  carb-engine-cli ledger [--compression R] [--advance A] [--throttle T]\n"
    "      one fresh cycle's energy balance (J, fractions): started,calls,heat_added,\n"
    "      compression_work,expansion_work,net_work,pv_work,pumping_work,efficiency,\n"
    "      thermal_efficiency,loop_efficiency,ideal_efficiency; a figure the cycle does not\n"
    "      give is empty\n"
    "  carb-engine-cli loop [--compression R] [--advance A] [--throttle T]\n"
    "      one fresh cycle's states, one per step: step,stroke,volume,pressure,temperature\n"
    "  carb-engine-cli --help\n"
    "\n"
    "Every command takes --model specified|refined and --gas monatomic|air (defaults\n"
    "specified and monatomic): the refined model follows exact adiabats, lets the gas\n"
    "expand to atmospheric pressure as the exhaust opens and takes its charge at 1 atm and\n"
    "300 K; air has Cv = 2.5 R (gamma 1.4) in place of the monatomic 1.5 R (gamma 5/3).\n"
    "\n"
    "Ranges: R greater than 1 and at most 100 (default 6); A and T from 0 to 1 (defaults 0\n"
    "and 1); N from 0 to 100000000 (default 1000); K a call number from 1, pressing Detonate\n"
    "just before that call (it acts only in compression); --detonate may repeat.\n"
    "Numbers are decimal. Exit status: 0 done, 1 the model raised an error or the output\n"
    "could not be written, 2 bad command line.\n";

namespace {

struct TUsageError {
    std::string Message;
};

// Counts the steps a Start takes.
class TCountingEngine : public TCarbEngine {
public:
    using TCarbEngine::TCarbEngine;
    long Calls = 0;
    bool Process(Extended Dt) override {
        ++Calls;
        return TCarbEngine::Process(Dt);
    }
};

struct TOptions {
    Extended Compression = 6;
    Extended Advance = 0;
    Extended Throttle = 1;
    long long Steps = 1000;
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
    if (!Out) {
        throw TOutputError{OutputFailure(Out)};
    }
}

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
    if (!IsDecimalReal(Text)) {
        throw TUsageError{Option + ": expected a number, got '" + ShownArgument(Text) + "'"};
    }
    errno = 0;
    // The decimal point is "." whatever the locale, as in every file the tool writes.
    const Extended Value = ReadCReal(Text.c_str(), nullptr);
    // A tiny number underflows towards zero and is judged by its range like any other.
    if (errno == ERANGE && !std::isfinite(Value)) {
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
    if (errno == ERANGE) {
        OutOfRange(Option, Text, Range);
    }
    return Value;
}

// --model and --gas, which every command takes.
void ParseEngineOption(const std::string& Option, const std::string& Text, TEngineOptions& Result) {
    const bool Valid =
        Option == "--model" ? ParseModel(Text, Result.Model) : ParseGas(Text, Result.Gas);
    if (!Valid) {
        throw TUsageError{
            Option + ": expected " +
            (Option == "--model" ? "'specified' or 'refined'" : "'monatomic' or 'air'") +
            ", got '" + ShownArgument(Text) + "'"};
    }
}

// The options from Args[First] on; a sweep takes only --model and --gas.
TOptions ParseOptions(const std::vector<std::string>& Args, bool AllowTraceOptions,
                      bool EngineOnly = false, std::size_t First = 1) {
    TOptions Result;
    for (std::size_t I = First; I < Args.size(); ++I) {
        const std::string& Option = Args[I];
        const bool Engine = Option == "--model" || Option == "--gas";
        const bool Known = Engine ||
                           (!EngineOnly && (Option == "--compression" || Option == "--advance" ||
                                            Option == "--throttle")) ||
                           (AllowTraceOptions && (Option == "--steps" || Option == "--detonate"));
        if (!Known) {
            throw TUsageError{"unknown option '" + ShownArgument(Option) + "' for '" + Args[0] +
                              "'"};
        }
        if (I + 1 >= Args.size()) {
            throw TUsageError{Option + ": missing value"};
        }
        const std::string& Text = Args[++I];
        if (Engine) {
            ParseEngineOption(Option, Text, Result.Engine);
        } else if (Option == "--compression") {
            constexpr const char* Range = "greater than 1, at most 100";
            Result.Compression = ParseReal(Option, Text, Range);
            RequireRange(Result.Compression > 1 && Result.Compression <= 100, Option, Text, Range);
        } else if (Option == "--advance") {
            Result.Advance = ParseReal(Option, Text, "0 to 1");
            RequireRange(Result.Advance >= 0 && Result.Advance <= 1, Option, Text, "0 to 1");
        } else if (Option == "--throttle") {
            Result.Throttle = ParseReal(Option, Text, "0 to 1");
            RequireRange(Result.Throttle >= 0 && Result.Throttle <= 1, Option, Text, "0 to 1");
        } else if (Option == "--steps") {
            constexpr const char* Range = "0 to 100000000";
            Result.Steps = ParseWhole(Option, Text, Range);
            RequireRange(Result.Steps >= 0 && Result.Steps <= 100000000, Option, Text, Range);
        } else {
            constexpr const char* Range = "a call number from 1";
            const long long Call = ParseWhole(Option, Text, Range);
            RequireRange(Call >= 1, Option, Text, Range);
            Result.Detonate.insert(Call);
        }
    }
    return Result;
}

void Configure(TCarbEngine& Engine, const TOptions& Options) {
    Engine.SetCompression(Options.Compression);
    Engine.SetAdvance(Options.Advance);
    Engine.FThrottle = Options.Throttle;
}

void RunSweep(TSweepKind Kind, TEngineOptions Options, std::ostream& Out) {
    Out << SweepHeader << '\n';
    for (int I = 0; I < SweepPointCount(Kind); ++I) {
        TObservedEngine Engine(Options);
        Out << SweepRow(RunSweepFigures(Kind, I, Engine)) << '\n';
        CheckOutput(Out);
    }
}

void RunCycle(const TOptions& Options, std::ostream& Out) {
    TCountingEngine Engine(Options.Engine);
    const bool Started = FloatGuarded([&] {
        Configure(Engine, Options);
        return Engine.Start();
    });
    Out << "started,calls,efficiency,period,omega,time\n"
        << Bool(Started) << ',' << Engine.Calls << ',' << Real(Engine.FEfficiency) << ','
        << Real(Engine.FPeriod) << ',' << Real(Engine.FOmega) << ',' << Real(Engine.FTime) << '\n';
}

void RunTrace(const TOptions& Options, std::ostream& Out) {
    TCarbEngine Engine(Options.Engine);
    std::string Notified;
    Engine.SetOnStroke([&](TCarbEngine& Sender) { AppendNotified(Notified, Sender.FStroke); });
    auto Row = [&](long long Step) {
        Out << TraceRow(Step, Engine, Notified) << '\n';
        CheckOutput(Out);
        Notified.clear();
    };
    Out << TraceHeader << '\n';
    FloatGuarded([&] {
        Configure(Engine, Options);
        Engine.SetStroke(stIntake);
    });
    Row(0);
    for (long long Call = 1; Call <= Options.Steps; ++Call) {
        if (Options.Detonate.count(Call) != 0 && Engine.FStroke == stCompression) {
            FloatGuarded([&] { Engine.SetStroke(stPower); });
        }
        Engine.Process(TCarbEngine::StepLength);
        Row(Call);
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
    const TOptions Options = ParseOptions(Args, false, true, 2);
    RunSweep(Args[1] == "compression" ? TSweepKind::Compression : TSweepKind::Advance,
             Options.Engine, Out);
}

// Writes out what is still buffered; a failure there is an output error like any other.
int Flushed(std::ostream& Out, std::ostream& Err, int Status) {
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
            Out << CliUsage;
            return Flushed(Out, Err, ExitOk);
        }
        if (Args.empty()) {
            throw TUsageError{"missing command (sweep, cycle, trace, ledger or loop); see --help"};
        }
        const std::string& Command = Args[0];
        if (Command == "sweep") {
            RunSweepCommand(Args, Out);
        } else if (Command == "cycle") {
            RunCycle(ParseOptions(Args, false), Out);
        } else if (Command == "trace") {
            RunTrace(ParseOptions(Args, true), Out);
        } else if (Command == "ledger" || Command == "loop") {
            const TOptions Options = ParseOptions(Args, false);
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
