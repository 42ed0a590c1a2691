#include "ui/recording/DataRecording.h"

#include "analysis/SpreadsheetCsv.h"
#include "analysis/TraceCsv.h"
#include "engine/CarbEngine.h"

// The six added names stand in the order in which Row appends its values.
std::string RecordingHeader() {
    return std::string(TraceHeader) + ",speed,advance,throttle,model,gas,compression";
}

TDataRecorder::TDataRecorder(std::function<int()> SpeedPosition)
    : FSpeedPosition(std::move(SpeedPosition)) {
    // Zero interval: it fires once the tick that stepped the engine has returned to the loop.
    FFlushTimer.setSingleShot(true);
    FFlushTimer.setInterval(0);
    QObject::connect(&FFlushTimer, &QTimer::timeout, [this] { Flush(); });
}

// The last flush can still fail and call OnFailure, so what that callback uses must outlive the
// recorder.
TDataRecorder::~TDataRecorder() { Stop(); }

bool TDataRecorder::Start(const QString& Path, const TCarbEngine& Engine, TRecordingForm Form) {
    Stop();
    FPath = Path;
    FReason.clear();
    FHasPending = false;
    FForm = std::move(Form);
    if (!FWriter.Open(Path)) {
        FReason = FWriter.Reason();
        return false;
    }
    FBuffer = FForm.Spreadsheet ? SpreadsheetBom + SpreadsheetHeader(FForm.Header) + "\r\n"
                                : RecordingHeader() + '\n';
    Take(Engine, FScratch);
    Write(FScratch);
    FEnteredIntake = false; // row 0 names it
    // A file that takes not even the first row is the caller's to report, as a failed open.
    if (!FWriter.Write(FBuffer)) {
        FReason = FWriter.Reason();
        FBuffer.clear();
        FWriter.Discard();
        return false;
    }
    FBuffer.clear();
    return true;
}

void TDataRecorder::Stop() {
    FFlushTimer.stop();
    if (!Recording()) {
        return;
    }
    // Close runs only after a good flush: when Flush fails here, Fail has already closed the
    // writer and set the reason.
    if (Flush() && !FWriter.Close()) {
        FReason = FWriter.Reason();
    }
}

bool TDataRecorder::Flush() {
    FFlushTimer.stop();
    if (!Recording()) {
        return false;
    }
    if (FHasPending) {
        Write(FPending);
        FHasPending = false;
    }
    if (FBuffer.empty()) {
        return true;
    }
    if (!FWriter.StillThere() || !FWriter.Write(FBuffer)) {
        Fail();
        return false;
    }
    FBuffer.clear();
    return true;
}

void TDataRecorder::Fail() {
    FReason = FWriter.Reason();
    FBuffer.clear();
    FHasPending = false;
    FWriter.Close();
    if (OnFailure) {
        OnFailure();
    }
}

void TDataRecorder::Take(const TCarbEngine& Engine, TRowState& State) {
    State.Trace = TraceState(Engine);
    State.Step = FStep;
    State.Notified.swap(FNotified);
    FNotified.clear();
    State.Speed = FSpeedPosition ? FSpeedPosition() : 0;
    State.Advance = Engine.FAdvance;
    State.Throttle = Engine.FThrottle;
    State.Compression = Engine.FCompression;
    State.Options = Engine.Options();
}

void TDataRecorder::Write(const TRowState& State) {
    std::string Line = TraceRow(State.Step, State.Trace, State.Notified);
    Line += ',' + std::to_string(State.Speed) + ',' + CsvReal(State.Advance) + ',' +
            CsvReal(State.Throttle) + ',' + ModelName(State.Options) + ',' +
            GasName(State.Options.Gas) + ',' + CsvReal(State.Compression);
    if (FForm.Spreadsheet) {
        FBuffer += SpreadsheetRow(Line, FForm.DecimalPoint);
        FBuffer += "\r\n";
    } else {
        FBuffer += Line;
        FBuffer += '\n';
    }
}

void TDataRecorder::EngineStepped(const TCarbEngine& Engine) {
    const bool EnteredIntake = FEnteredIntake;
    FEnteredIntake = false;
    ++FStep; // counted also while not recording: a recording begun mid-run has the real numbers
    if (!Recording()) {
        FNotified.clear();
        return;
    }
    switch (FInterval) {
    case TRecordInterval::Step:
        Take(Engine, FScratch);
        Write(FScratch);
        break;
    case TRecordInterval::Frame:
        // Only the numbers: most steps of a frame are never written.
        Take(Engine, FPending);
        FHasPending = true;
        break;
    case TRecordInterval::Cycle:
        if (EnteredIntake) {
            Take(Engine, FScratch);
            Write(FScratch);
        }
        FNotified.clear(); // a thinned row names only the strokes of its own step
        break;
    }
    if (!FFlushTimer.isActive()) {
        FFlushTimer.start();
    }
}

void TDataRecorder::EngineStrokeEntered(const TCarbEngine& Engine) {
    AppendNotified(FNotified, Engine.FStroke);
    // Stays set until the step is over, so that a stroke entered after the intake in the same step
    // does not hide it.
    FEnteredIntake = FEnteredIntake || Engine.FStroke == stIntake;
}

void TDataRecorder::EngineReplaced(const TCarbEngine&) {
    // What the old engine entered after its last step belongs to no row of the new one.
    FNotified.clear();
    FEnteredIntake = false;
    FStep = 0; // the fresh engine's steps, as its time, count from its reset
}
