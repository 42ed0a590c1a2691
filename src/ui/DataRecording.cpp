#include "ui/DataRecording.h"

#include "analysis/TraceCsv.h"

std::string RecordingHeader() {
    return std::string(TraceHeader) + ",speed,advance,throttle,model,gas";
}

TDataRecorder::TDataRecorder(std::function<int()> SpeedPosition)
    : FSpeedPosition(std::move(SpeedPosition)) {
    // Zero interval: it fires once the tick that stepped the engine has returned to the loop.
    FFlushTimer.setSingleShot(true);
    FFlushTimer.setInterval(0);
    QObject::connect(&FFlushTimer, &QTimer::timeout, [this] { Flush(); });
}

TDataRecorder::~TDataRecorder() { Stop(); }

bool TDataRecorder::Start(const QString& Path, const TCarbEngine& Engine) {
    Stop();
    FPath = Path;
    FReason.clear();
    FStep = 0;
    if (!FWriter.Open(Path)) {
        FReason = FWriter.Reason();
        return false;
    }
    FBuffer = RecordingHeader() + '\n';
    AppendRow(Engine);
    // A file that takes not even the first row is the caller's to report, as a failed open.
    if (!FWriter.Write(FBuffer)) {
        FReason = FWriter.Reason();
        FBuffer.clear();
        FWriter.Close();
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
    FWriter.Close();
    if (OnFailure) {
        OnFailure();
    }
}

void TDataRecorder::AppendRow(const TCarbEngine& Engine) {
    FBuffer += TraceRow(FStep, Engine, FNotified);
    FBuffer += ',' + std::to_string(FSpeedPosition ? FSpeedPosition() : 0) + ',' +
               CsvReal(Engine.FAdvance) + ',' + CsvReal(Engine.FThrottle) + ',' +
               ModelName(Engine.Options().Model) + ',' + GasName(Engine.Options().Gas) + '\n';
    FNotified.clear();
}

void TDataRecorder::EngineStepped(const TCarbEngine& Engine) {
    if (!Recording()) {
        FNotified.clear();
        return;
    }
    ++FStep;
    AppendRow(Engine);
    if (!FFlushTimer.isActive()) {
        FFlushTimer.start();
    }
}

void TDataRecorder::EngineStrokeEntered(const TCarbEngine& Engine) {
    AppendNotified(FNotified, Engine.FStroke);
}

void TDataRecorder::EngineReplaced(const TCarbEngine&) {
    // What the old engine entered after its last step belongs to no row of the new one.
    FNotified.clear();
}
