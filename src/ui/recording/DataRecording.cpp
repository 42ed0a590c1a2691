#include "ui/recording/DataRecording.h"

#include "analysis/SpreadsheetCsv.h"
#include "analysis/TraceCsv.h"
#include "engine/CarbEngine.h"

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

TDataRecorder::~TDataRecorder() { Stop(); }

bool TDataRecorder::Start(const QString& Path, const TCarbEngine& Engine, TRecordingForm Form) {
    Stop();
    FPath = Path;
    FReason.clear();
    FPending.clear();
    FForm = std::move(Form);
    if (!FWriter.Open(Path)) {
        FReason = FWriter.Reason();
        return false;
    }
    FBuffer = FForm.Spreadsheet ? SpreadsheetBom + SpreadsheetHeader(FForm.Header) + "\r\n"
                                : RecordingHeader() + '\n';
    FBuffer += Row(Engine);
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
    if (Flush() && !FWriter.Close()) {
        FReason = FWriter.Reason();
    }
}

bool TDataRecorder::Flush() {
    FFlushTimer.stop();
    if (!Recording()) {
        return false;
    }
    FBuffer += FPending;
    FPending.clear();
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
    FPending.clear();
    FWriter.Close();
    if (OnFailure) {
        OnFailure();
    }
}

std::string TDataRecorder::Row(const TCarbEngine& Engine) {
    std::string Line = TraceRow(FStep, Engine, FNotified);
    Line += ',' + std::to_string(FSpeedPosition ? FSpeedPosition() : 0) + ',' +
            CsvReal(Engine.FAdvance) + ',' + CsvReal(Engine.FThrottle) + ',' +
            ModelName(Engine.Options()) + ',' + GasName(Engine.Options().Gas) + ',' +
            CsvReal(Engine.FCompression);
    FNotified.clear();
    return FForm.Spreadsheet ? SpreadsheetRow(Line, FForm.DecimalPoint) + "\r\n" : Line + '\n';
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
        FBuffer += Row(Engine);
        break;
    case TRecordInterval::Frame:
        FPending = Row(Engine);
        break;
    case TRecordInterval::Cycle:
        if (EnteredIntake) {
            FBuffer += Row(Engine);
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
    FEnteredIntake = FEnteredIntake || Engine.FStroke == stIntake;
}

void TDataRecorder::EngineReplaced(const TCarbEngine&) {
    // What the old engine entered after its last step belongs to no row of the new one.
    FNotified.clear();
    FEnteredIntake = false;
    FStep = 0; // the fresh engine's steps, as its time, count from its reset
}
