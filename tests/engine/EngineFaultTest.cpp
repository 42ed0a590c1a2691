// A step, a Start or a stroke change that flags a floating-point fault leaves every field of the
// engine as it was and raises the fault; the engine then carries on as if it had not been tried.
#include "EngineTestSupport.h"

#include "runtime/FloatFaults.h"

#include <array>
#include <cfloat>
#include <cstring>
#include <limits>
#include <string>
#include <typeinfo>

namespace {

struct TRealField {
    const char* Name;
    Extended TCarbEngine::*Field;
};

// Every real field of TEngine and TCarbEngine, written out here on its own.
const TRealField RealFields[] = {
    {"FClearanceVolume", &TCarbEngine::FClearanceVolume},
    {"FHeat", &TCarbEngine::FHeat},
    {"FAtmPressure", &TCarbEngine::FAtmPressure},
    {"FStartVolume", &TCarbEngine::FStartVolume},
    {"FTemperature", &TCarbEngine::FTemperature},
    {"FTimeStep", &TCarbEngine::FTimeStep},
    {"FCompression", &TCarbEngine::FCompression},
    {"FTotalVolume", &TCarbEngine::FTotalVolume},
    {"FClearanceHeight", &TCarbEngine::FClearanceHeight},
    {"FAngle", &TCarbEngine::FAngle},
    {"FOmega", &TCarbEngine::FOmega},
    {"FInertia", &TCarbEngine::FInertia},
    {"FEfficiency", &TCarbEngine::FEfficiency},
    {"FPistonArea", &TCarbEngine::FPistonArea},
    {"FEnergy", &TCarbEngine::FEnergy},
    {"FMoles", &TCarbEngine::FMoles},
    {"FRadius", &TCarbEngine::FRadius},
    {"FRodLength", &TCarbEngine::FRodLength},
    {"FForce", &TCarbEngine::FForce},
    {"FFullCharge", &TCarbEngine::FFullCharge},
    {"FCycleStartTime", &TCarbEngine::FCycleStartTime},
    {"FTime", &TCarbEngine::FTime},
    {"FPeriod", &TCarbEngine::FPeriod},
    {"FAdvance", &TCarbEngine::FAdvance},
    {"FBurnEnergy", &TCarbEngine::FBurnEnergy},
    {"FExhaustEnergy", &TCarbEngine::FExhaustEnergy},
    {"FExhaustTemperature", &TCarbEngine::FExhaustTemperature},
    {"FThrottle", &TCarbEngine::FThrottle},
};
constexpr std::size_t RealCount = std::size(RealFields);

// The ten significant bytes of an extended real.
using TRealBits = std::array<unsigned char, 10>;

TRealBits BitsOf(Extended Value) {
    TRealBits Bits;
    std::memcpy(Bits.data(), &Value, Bits.size());
    return Bits;
}

// Writes a pattern into a field without an x87 load, so a signalling NaN stays one.
void PutBits(Extended& Field, const Extended& Value) { std::memcpy(&Field, &Value, 10); }

// Every field but the notification, bit for bit.
struct TEngineBits {
    std::array<TRealBits, RealCount> Reals;
    TStroke Stroke;
    bool Blocked;
};

TEngineBits BitsOf(const TCarbEngine& Engine) {
    TEngineBits Bits;
    for (std::size_t I = 0; I < RealCount; ++I) {
        Bits.Reals[I] = BitsOf(Engine.*RealFields[I].Field);
    }
    Bits.Stroke = Engine.FStroke;
    Bits.Blocked = Engine.FBlocked;
    return Bits;
}

::testing::AssertionResult SameBits(const TEngineBits& Actual, const TEngineBits& Expected) {
    std::string Differing;
    for (std::size_t I = 0; I < RealCount; ++I) {
        if (Actual.Reals[I] != Expected.Reals[I]) {
            Differing += std::string(" ") + RealFields[I].Name;
        }
    }
    if (Actual.Stroke != Expected.Stroke) {
        Differing += " FStroke";
    }
    if (Actual.Blocked != Expected.Blocked) {
        Differing += " FBlocked";
    }
    if (Differing.empty()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "fields differ:" << Differing;
}

const std::string Invalid = "Invalid floating point operation";
const std::string ZeroDivide = "Floating point division by zero";
const std::string Overflow = "Floating point overflow";

// Arithmetic on a signalling NaN flags an invalid operation wherever it is used. A quiet NaN flags
// it only where it meets an ordered comparison, and compilers differ in the x87 comparisons they
// emit, so the injected NaNs are signalling ones.
constexpr Extended SignallingNaN = std::numeric_limits<Extended>::signaling_NaN();

// Runs Work, which must raise a floating-point fault of Type with Message.
template <class F>
::testing::AssertionResult RaisesFault(F&& Work, const std::type_info& Type,
                                       const std::string& Message) {
    try {
        Work();
    } catch (const EMathError& Error) {
        if (typeid(Error) != Type || Error.what() != Message) {
            return ::testing::AssertionFailure() << "raised " << Error.what();
        }
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "raised nothing";
}

// The notifications after the first Skip ones, as stroke, angle and time bits.
std::vector<std::array<TRealBits, 3>> NoticesAfter(const TRecordingEngine& Engine,
                                                   std::size_t Skip) {
    std::vector<std::array<TRealBits, 3>> Result;
    for (std::size_t I = Skip; I < Engine.Notices.size(); ++I) {
        const auto& Notice = Engine.Notices[I];
        Result.push_back({BitsOf(Notice.Stroke), BitsOf(Notice.Angle), BitsOf(Notice.Time)});
    }
    return Result;
}

// Steps Engine and Twin together, Steps times, with every field equal after each step.
::testing::AssertionResult StepInStep(TCarbEngine& Engine, TCarbEngine& Twin, int Steps) {
    for (int I = 0; I < Steps; ++I) {
        Engine.Process(TCarbEngine::StepLength);
        Twin.Process(TCarbEngine::StepLength);
        if (const auto Same = SameBits(BitsOf(Engine), BitsOf(Twin)); !Same) {
            return ::testing::AssertionFailure() << Same.message() << " after step " << I + 1;
        }
    }
    return ::testing::AssertionSuccess();
}

// The call of Process, counted from the intake entry of a fresh engine, that enters Stroke.
long CallEntering(TStroke Stroke) {
    TRecordingEngine Probe;
    Probe.SetStroke(stIntake);
    EXPECT_TRUE(StepUntil(Probe, Stroke));
    return Probe.Calls;
}

// An engine and its twin, each a fresh engine that entered intake and then took Calls steps.
struct TEnginePair {
    TRecordingEngine Engine;
    TRecordingEngine Twin;

    explicit TEnginePair(long Calls) {
        for (TRecordingEngine* E : {&Engine, &Twin}) {
            E->SetStroke(stIntake);
            for (long I = 0; I < Calls; ++I) {
                E->Process(TCarbEngine::StepLength);
            }
        }
        EXPECT_TRUE(SameBits(BitsOf(Engine), BitsOf(Twin)));
    }
};

struct TStepFaultCase {
    const char* Name;
    TStroke Stroke;
    Extended TCarbEngine::*Field;
    Extended Value;
    const std::type_info& Type;
    const std::string& Message;
};

void PrintTo(const TStepFaultCase& Case, std::ostream* Out) { *Out << Case.Name; }

class EngineFaultTest_Step : public ::testing::TestWithParam<TStepFaultCase> {};

TEST_P(EngineFaultTest_Step, TheStepChangesNothingAndTheEngineCarriesOnAsIfUntried) {
    const TStepFaultCase& Case = GetParam();
    TEnginePair Pair(CallEntering(Case.Stroke) + 20);
    ASSERT_EQ(Pair.Engine.FStroke, Case.Stroke);
    TRecordingEngine& Engine = Pair.Engine;
    const Extended Original = Engine.*Case.Field;
    PutBits(Engine.*Case.Field, Case.Value);
    const TEngineBits Before = BitsOf(Engine);
    const std::size_t Notices = Engine.Notices.size();

    EXPECT_TRUE(
        RaisesFault([&] { Engine.Process(TCarbEngine::StepLength); }, Case.Type, Case.Message));
    EXPECT_TRUE(SameBits(BitsOf(Engine), Before));
    EXPECT_EQ(std::fetestexcept(FaultFlags), 0) << "the report clears the flags";

    // With the cause removed the engine is its twin again, and stays it through a cycle.
    PutBits(Engine.*Case.Field, Original);
    EXPECT_TRUE(SameBits(BitsOf(Engine), BitsOf(Pair.Twin)));
    EXPECT_TRUE(StepInStep(Engine, Pair.Twin, 1100));
    EXPECT_GE(Engine.Notices.size(), Notices + 4);
    EXPECT_EQ(NoticesAfter(Engine, Notices), NoticesAfter(Pair.Twin, Notices));
}

const TStepFaultCase StepFaultCases[] = {
    {"ZeroInertiaInCompression", stCompression, &TCarbEngine::FInertia, 0, typeid(EZeroDivide),
     ZeroDivide},
    {"ZeroInertiaInPower", stPower, &TCarbEngine::FInertia, 0, typeid(EZeroDivide), ZeroDivide},
    {"ZeroVolumeInIntake", stIntake, &TCarbEngine::FTotalVolume, 0, typeid(EZeroDivide),
     ZeroDivide},
    {"ZeroVolumeInExhaust", stExhaust, &TCarbEngine::FTotalVolume, 0, typeid(EZeroDivide),
     ZeroDivide},
    {"NoGasInCompression", stCompression, &TCarbEngine::FMoles, 0, typeid(EZeroDivide), ZeroDivide},
    {"EnergyOverflowInCompression", stCompression, &TCarbEngine::FEnergy, LDBL_MAX,
     typeid(EOverflow), Overflow},
    {"EnergyOverflowInPower", stPower, &TCarbEngine::FEnergy, LDBL_MAX, typeid(EOverflow),
     Overflow},
    {"NaNSpeedInCompression", stCompression, &TCarbEngine::FOmega, SignallingNaN,
     typeid(EInvalidOp), Invalid},
    {"NaNAngleInIntake", stIntake, &TCarbEngine::FAngle, SignallingNaN, typeid(EInvalidOp),
     Invalid},
    {"NaNEnergyInPower", stPower, &TCarbEngine::FEnergy, SignallingNaN, typeid(EInvalidOp),
     Invalid},
    {"NaNSpeedInIntake", stIntake, &TCarbEngine::FOmega, SignallingNaN, typeid(EInvalidOp),
     Invalid},
};

INSTANTIATE_TEST_SUITE_P(Process, EngineFaultTest_Step, ::testing::ValuesIn(StepFaultCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace

namespace {

// The compression step that ignites: its integrator enters power, then divides by the inertia.
TEST(EngineFaultTest_Process, ANotificationSentBeforeTheFaultStaysSentAndTheStrokeIsPutBack) {
    const long Ignition = CallEntering(stPower);
    TEnginePair Pair(Ignition - 1);
    TRecordingEngine& Engine = Pair.Engine;
    ASSERT_EQ(Engine.FStroke, stCompression);
    Engine.FInertia = 0;
    const TEngineBits Before = BitsOf(Engine);
    const std::size_t Notices = Engine.Notices.size();

    EXPECT_TRUE(RaisesFault([&] { Engine.Process(TCarbEngine::StepLength); }, typeid(EZeroDivide),
                            ZeroDivide));
    ASSERT_EQ(Engine.Notices.size(), Notices + 1);
    EXPECT_EQ(Engine.Notices.back().Stroke, stPower);
    EXPECT_TRUE(SameBits(BitsOf(Engine), Before)); // still compression, the heat not yet added

    Engine.FInertia = Pair.Twin.FInertia;
    Engine.Notices.pop_back();
    EXPECT_TRUE(StepInStep(Engine, Pair.Twin, 1));
    EXPECT_EQ(Engine.FStroke, stPower);
    EXPECT_TRUE(StepInStep(Engine, Pair.Twin, 1000));
    EXPECT_EQ(NoticesAfter(Engine, Notices), NoticesAfter(Pair.Twin, Notices));
}

// The entry action of power divides by the amount of gas: the fault comes before the notification.
TEST(EngineFaultTest_Process, AFaultOfTheStrokeEntryIsRaisedBeforeTheNotification) {
    TEnginePair Pair(CallEntering(stPower) - 1);
    TRecordingEngine& Engine = Pair.Engine;
    Engine.FMoles = 0;
    const TEngineBits Before = BitsOf(Engine);
    const std::size_t Notices = Engine.Notices.size();
    EXPECT_TRUE(RaisesFault([&] { Engine.Process(TCarbEngine::StepLength); }, typeid(EZeroDivide),
                            ZeroDivide));
    EXPECT_EQ(Engine.Notices.size(), Notices);
    EXPECT_TRUE(SameBits(BitsOf(Engine), Before));
}

// Records the fields before every Process call that Start makes.
class TStartRecorder : public TCarbEngine {
public:
    long Calls = 0;
    TEngineBits BeforeLastCall{};
    bool Process(Extended Dt) override {
        ++Calls;
        BeforeLastCall = BitsOf(*this);
        return TCarbEngine::Process(Dt);
    }
};

TEST(EngineFaultTest_Start, AFaultingStepIsUndoneAndTheEngineIsBlocked) {
    TStartRecorder Engine;
    Engine.FInertia = 0; // the first compression step divides by it
    int Notified = 0;
    Engine.SetOnStroke([&](TCarbEngine&) { ++Notified; });
    EXPECT_TRUE(RaisesFault([&] { Engine.Start(); }, typeid(EZeroDivide), ZeroDivide));
    EXPECT_EQ(Engine.Calls, CallEntering(stCompression) + 1);
    EXPECT_EQ(Notified, 2); // intake and compression
    TEngineBits Expected = Engine.BeforeLastCall;
    EXPECT_FALSE(Expected.Blocked);
    Expected.Blocked = true;
    EXPECT_TRUE(SameBits(BitsOf(Engine), Expected));
    EXPECT_EQ(Engine.FStroke, stCompression);

    const long Calls = Engine.Calls;
    EXPECT_THROW(Engine.Process(TCarbEngine::StepLength), ECarbException);
    EXPECT_TRUE(SameBits(BitsOf(Engine), Expected));
    EXPECT_EQ(Engine.Calls, Calls + 1);
}

TEST(EngineFaultTest_Start, AFaultOfTheResetOrIntakeEntryLeavesTheFieldsAsBeforeStartButBlocked) {
    TStartRecorder Engine;
    Engine.FCompression = 0; // the intake entry divides the full charge by it
    Engine.FAngle = 3;
    Engine.FTemperature = 450;
    int Notified = 0;
    Engine.SetOnStroke([&](TCarbEngine&) { ++Notified; });
    TEngineBits Expected = BitsOf(Engine);
    Expected.Blocked = true;
    EXPECT_TRUE(RaisesFault([&] { Engine.Start(); }, typeid(EZeroDivide), ZeroDivide));
    EXPECT_EQ(Engine.Calls, 0);
    EXPECT_EQ(Notified, 0);
    EXPECT_TRUE(SameBits(BitsOf(Engine), Expected));
}

// A flag some earlier, unguarded code left set neither fails nor changes a run, and stays set.
TEST(EngineFaultTest_Start, RunsTheSameOnTopOfAFlagSetBefore) {
    TCarbEngine Clean;
    ASSERT_TRUE(Clean.Start());
    volatile Extended Zero = 0;
    Materialize(1 / Zero);
    TCarbEngine Engine;
    EXPECT_TRUE(Engine.Start());
    EXPECT_EQ(std::fetestexcept(FaultFlags), FE_DIVBYZERO);
    std::feclearexcept(FE_ALL_EXCEPT);
    EXPECT_TRUE(SameBits(BitsOf(Engine), BitsOf(Clean)));
}

struct TStrokeFaultCase {
    const char* Name;
    long Calls; // Process calls after the intake entry; -1: a fresh engine
    Extended TCarbEngine::*Field;
    Extended Value;
    TStroke Stroke;
    const std::type_info& Type;
    const std::string& Message;
};

void PrintTo(const TStrokeFaultCase& Case, std::ostream* Out) { *Out << Case.Name; }

class EngineFaultTest_Stroke : public ::testing::TestWithParam<TStrokeFaultCase> {};

// SetStroke from outside a step, as Detonate calls it.
TEST_P(EngineFaultTest_Stroke, TheStrokeChangeChangesNothingAndSendsNothing) {
    const TStrokeFaultCase& Case = GetParam();
    TRecordingEngine Engine, Twin;
    for (TRecordingEngine* E : {&Engine, &Twin}) {
        if (Case.Calls >= 0) {
            E->SetStroke(stIntake);
        }
        for (long I = 0; I < Case.Calls; ++I) {
            E->Process(TCarbEngine::StepLength);
        }
    }
    const Extended Original = Engine.*Case.Field;
    PutBits(Engine.*Case.Field, Case.Value);
    const TEngineBits Before = BitsOf(Engine);
    const std::size_t Notices = Engine.Notices.size();

    EXPECT_TRUE(RaisesFault([&] { Engine.SetStroke(Case.Stroke); }, Case.Type, Case.Message));
    EXPECT_TRUE(SameBits(BitsOf(Engine), Before));
    EXPECT_EQ(Engine.Notices.size(), Notices);

    PutBits(Engine.*Case.Field, Original);
    Engine.SetStroke(Case.Stroke);
    Twin.SetStroke(Case.Stroke);
    EXPECT_TRUE(SameBits(BitsOf(Engine), BitsOf(Twin)));
    EXPECT_EQ(NoticesAfter(Engine, Notices), NoticesAfter(Twin, Notices));
}

const TStrokeFaultCase StrokeFaultCases[] = {
    {"DetonateWithNoGas", 300, &TCarbEngine::FMoles, 0, stPower, typeid(EZeroDivide), ZeroDivide},
    {"DetonateWithAnEnergyOverflow", 300, &TCarbEngine::FEnergy, LDBL_MAX, stPower,
     typeid(EOverflow), Overflow},
    {"DetonateWithANaNPeriod", 300, &TCarbEngine::FPeriod, SignallingNaN, stPower,
     typeid(EInvalidOp), Invalid},
    {"IntakeWithNoCompression", -1, &TCarbEngine::FCompression, 0, stIntake, typeid(EZeroDivide),
     ZeroDivide},
    {"ExhaustWithNoBurnEnergy", 600, &TCarbEngine::FBurnEnergy, 0, stExhaust, typeid(EZeroDivide),
     ZeroDivide},
};

INSTANTIATE_TEST_SUITE_P(SetStroke, EngineFaultTest_Stroke, ::testing::ValuesIn(StrokeFaultCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(EngineFaultTest_SetStroke, AFaultInTheNotificationUndoesTheEntryActionAndTheHandlersWrites) {
    TRecordingEngine Engine;
    Engine.SetStroke(stIntake);
    ASSERT_TRUE(StepUntil(Engine, stCompression));
    const TEngineBits Before = BitsOf(Engine);
    int Calls = 0;
    Engine.SetOnStroke([&](TCarbEngine& Sender) {
        ++Calls;
        volatile Extended Infinite = std::numeric_limits<Extended>::infinity();
        Sender.FEnergy = Infinite;
        Materialize(Infinite - Infinite);
    });
    EXPECT_TRUE(RaisesFault([&] { Engine.SetStroke(stPower); }, typeid(EInvalidOp), Invalid));
    EXPECT_EQ(Calls, 1);
    EXPECT_TRUE(SameBits(BitsOf(Engine), Before));
}

TEST(EngineFaultTest_SetStroke, InsideAnOuterGuardTheOuterFaultIsKept) {
    TCarbEngine Engine;
    Engine.SetStroke(stIntake);
    volatile Extended Largest = LDBL_MAX;
    EXPECT_THROW(FloatGuarded([&] {
                     Materialize(Largest * 2);
                     Engine.SetStroke(stPower);
                 }),
                 EOverflow);
    EXPECT_EQ(Engine.FStroke, stPower);
}

} // namespace
