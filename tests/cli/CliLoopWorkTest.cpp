// The loop's work in the ledger against a sum over the trace's own rows: every step's volume
// change times the pressure its motion began at, whether the spark came from the advance (at
// the end of a step) or from Detonate (between steps).
#include "CliTestSupport.h"

#include "analysis/CycleRecorder.h"
#include "analysis/EnergyBalance.h"
#include "runtime/Extended.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Cells(const std::string& Line) {
    std::vector<std::string> Result;
    std::istringstream Fields(Line);
    for (std::string Cell; std::getline(Fields, Cell, ',');) {
        Result.push_back(Cell);
    }
    return Result;
}

Extended Real(const std::string& Text) { return std::strtold(Text.c_str(), nullptr); }

struct TTraceSum {
    Extended Work = 0;    // sum over rows 1..Steps of each call's motion pressure x dV
    Extended Pumping = 0; // the part from rows in intake or exhaust
    // A call begun in intake moves as a flow (no work on the gas) even when it ends in
    // compression or power: its part of Work outside Pumping.
    Extended FlowOutsidePumping = 0;
};

// The pressure call Row's motion began at, from the row before it. The rows are the states
// after each call, ignition by the advance (at the end of a call) included. Two entries come at
// the start of a call, before its motion, and the previous row does not show them: ignition
// there or by Detonate just before the call (the charge then moves at the burnt gas's pressure,
// 2U/3V with the heat added), and the intake entry (the fresh charge at 300 K, nRT/V).
Extended MotionPressure(const std::vector<std::string>& Previous,
                        const std::vector<std::string>& Row, Extended Advance) {
    const Extended Volume = Real(Previous[8]);
    const TCarbEngine Reference;
    if (Previous[1] != "3" && Row[1] == "3" && !(Real(Row[9]) > 1 - Advance)) {
        const Extended Burnt = Real(Previous[4]) + Reference.FHeat;
        return (2 * Burnt) / (Volume * 3);
    }
    if (Previous[1] == "4" && Row[1] == "1") {
        return (Reference.FFullCharge / Reference.FCompression * 8.31L * 300) / Volume;
    }
    return Real(Previous[7]);
}

// The sum over the trace's rows 1..Steps of each call's motion pressure x its volume change.
TTraceSum SumOverTrace(std::vector<std::string> Options, long Steps, Extended Advance) {
    Options.insert(Options.begin(), "trace");
    Options.insert(Options.end(), {"--steps", std::to_string(Steps)});
    const TRun Run = RunTool(Options);
    EXPECT_EQ(Run.Status, ExitOk);
    std::istringstream Lines(Run.Out);
    std::string Line;
    std::getline(Lines, Line); // header
    // step,stroke,angle,omega,energy,temperature,moles,pressure,volume,piston,time,period,
    // efficiency,notified
    TTraceSum Sum;
    std::vector<std::string> Previous;
    while (std::getline(Lines, Line)) {
        const std::vector<std::string> Row = Cells(Line);
        if (!Previous.empty()) {
            const Extended Work =
                MotionPressure(Previous, Row, Advance) * (Real(Row[8]) - Real(Previous[8]));
            Sum.Work += Work;
            if (Row[1] == "1" || Row[1] == "4") {
                Sum.Pumping += Work;
            } else if (Previous[1] == "1") {
                Sum.FlowOutsidePumping += Work;
            }
        }
        Previous = Row;
    }
    return Sum;
}

struct TRecordedTrace {
    long Steps = 0;
    TEnergyBalance Balance;
};

// The window's way of recording: a recorder fed after every call, Detonate pressed between
// calls as the trace does it.
TRecordedTrace RecordWithDetonate(long DetonateCall) {
    TCarbEngine Engine;
    TCycleRecorder Recorder;
    Engine.SetOnStroke([&](TCarbEngine& Sender) { Recorder.StrokeEntered(Sender); });
    Engine.SetStroke(stIntake);
    Recorder.Reset(Engine);
    TRecordedTrace Result;
    for (long Call = 1; !Recorder.HasComplete() && Call < 5000; ++Call) {
        if (Call == DetonateCall && Engine.FStroke == stCompression) {
            Engine.SetStroke(stPower);
        }
        Engine.Process(TCarbEngine::StepLength);
        Recorder.Stepped(Engine);
        Result.Steps = Call;
    }
    EXPECT_TRUE(Recorder.HasComplete());
    Result.Balance = EnergyBalance(Recorder.LastComplete());
    return Result;
}

TEST(CliLoopWork, PvWorkIsTheSumOverTheTracesRowsAndMatchesTheGasWork) {
    const struct {
        const char* Name;
        const char* Advance; // nullptr: Detonate instead
    } Cases[] = {{"advance 0", "0"},     {"advance 0.1", "0.1"}, {"advance 0.3", "0.3"},
                 {"advance 0.7", "0.7"}, {"advance 1", "1"},     {"Detonate at call 400", nullptr}};
    constexpr long DetonateCall = 400; // in compression, before the piston's top
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TEnergyBalance Balance;
        TTraceSum Sum;
        if (Case.Advance != nullptr) {
            const TRecordedStart Run =
                RecordStart([&](TCarbEngine& Engine) { Engine.SetAdvance(Real(Case.Advance)); });
            ASSERT_TRUE(Run.Recorder.HasComplete());
            Balance = EnergyBalance(Run.Recorder.LastComplete());
            // The ledger prints the same figure.
            const TRun Ledger = RunTool({"ledger", "--advance", Case.Advance});
            const std::vector<std::string> Row =
                Cells(Ledger.Out.substr(Ledger.Out.find('\n') + 1));
            EXPECT_EQ(Real(Row.at(6)), Balance.PvWork);
            Sum = SumOverTrace({"--advance", Case.Advance}, Run.Calls, Real(Case.Advance));
        } else {
            const TRecordedTrace Run = RecordWithDetonate(DetonateCall);
            Balance = Run.Balance;
            Sum = SumOverTrace({"--detonate", std::to_string(DetonateCall)}, Run.Steps, 0);
        }
        ASSERT_TRUE(Balance.Complete);
        // The trace prints every real to the last digit: the sums agree but for rounding.
        EXPECT_NEAR(static_cast<double>(Balance.PvWork), static_cast<double>(Sum.Work), 1e-9);
        EXPECT_NEAR(static_cast<double>(Balance.PumpingWork), static_cast<double>(Sum.Pumping),
                    1e-9);
        // pv_work - pumping_work is the gas strokes' work: net_work within 0.01 %.
        const Extended Net = Balance.NetWork;
        const Extended GasWork = Balance.PvWork - Balance.PumpingWork;
        if (std::string(Case.Name) != "advance 1") {
            EXPECT_LT(std::fabs(GasWork - Net), std::fabs(Net) * 1e-4L)
                << "gas strokes' loop " << static_cast<double>(GasWork) << " J, net work "
                << static_cast<double>(Net) << " J";
        }
        // The call that enters compression moves as intake's flow, no work on the gas, yet its
        // sample is not in intake: the loop's gas part holds its P dV (0.01 J). At advance 1,
        // with only 19 J of net work, that is 0.05 %; without it the two agree there too.
        const Extended GasStrokes = GasWork - Sum.FlowOutsidePumping;
        EXPECT_LT(std::fabs(GasStrokes - Net), std::fabs(Net) * 1e-4L)
            << "gas strokes' motion " << static_cast<double>(GasStrokes) << " J, net work "
            << static_cast<double>(Net) << " J";
    }
}

} // namespace
