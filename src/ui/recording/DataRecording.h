#pragma once

// Recording the main window's engine into a CSV file: the rows of carb-engine-cli trace, made
// by the same code, followed by the controls in force for each step (speed,advance,throttle)
// the model options (model,gas) and the compression ratio the step ran with (compression).
// One row for the state when recording starts, then one for every engine step, or fewer
// (TRecordInterval). The step column is the engine's step number since its last reset (0 at the
// reset's intake entry), whenever recording started, so every row, thinned or not, is the very
// row of carb-engine-cli trace at its step. After a reset the file goes on with the fresh engine;
// the reset shows as the step and the time starting again, with notified 1.

#include "analysis/TraceCsv.h"
#include "session/EngineObserver.h"
#include "ui/common/UserFiles.h"

#include <QString>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

// The header of a recording, without the line end.
std::string RecordingHeader();

// How often a row is written.
enum class TRecordInterval {
    Step,  // every engine step: the rows of carb-engine-cli trace
    Frame, // the last step of every frame (what the window showed)
    Cycle, // the step in which each engine cycle begins (the intake is entered)
};

// The file's form: the exact CSV, or the spreadsheet form (SpreadsheetCsv.h) with Header in the
// interface's language.
struct TRecordingForm {
    bool Spreadsheet = false;
    std::vector<std::string> Header;
    std::string DecimalPoint = ".";
};

class TDataRecorder : public TEngineObserver {
public:
    // SpeedPosition gives the steps per tick in force (the Speed track bar).
    explicit TDataRecorder(std::function<int()> SpeedPosition);
    ~TDataRecorder() override;
    TDataRecorder(const TDataRecorder&) = delete;
    TDataRecorder& operator=(const TDataRecorder&) = delete;

    // Writes the header and the row of Engine's state now. False, with Reason(), when the file
    // cannot be written; nothing is recording then.
    bool Start(const QString& Path, const TCarbEngine& Engine, TRecordingForm Form = {});
    // Writes what is still buffered and closes the file.
    void Stop();
    bool Recording() const { return FWriter.IsOpen(); }
    const QString& Path() const { return FPath; }
    const QString& Reason() const { return FReason; }
    // The last failure was the file's removal: the rows went with it.
    bool FileRemoved() const { return FWriter.Removed(); }

    // Writes the buffered rows now. Rows are buffered during a tick and written once the tick is
    // over, so a crash or a full disk loses at most one tick. On a failure the recording stops
    // and OnFailure is told; the file keeps every whole row written before.
    bool Flush();
    std::function<void()> OnFailure;

    // Takes effect from the next step, also while recording.
    void SetInterval(TRecordInterval Value) { FInterval = Value; }
    TRecordInterval Interval() const { return FInterval; }

    void EngineStepped(const TCarbEngine& Engine) override;
    void EngineStrokeEntered(const TCarbEngine& Engine) override;
    void EngineReplaced(const TCarbEngine& Engine) override;

private:
    // The numbers of one row, taken at its step and written only if the row is.
    struct TRowState {
        long long Step = 0;
        TTraceState Trace;
        std::string Notified;
        int Speed = 0;
        Extended Advance = 0;
        Extended Throttle = 0;
        Extended Compression = 0;
        TEngineOptions Options;
    };

    std::function<int()> FSpeedPosition;
    UserFiles::TFileWriter FWriter;
    QString FPath;
    QString FReason;
    // The strokes entered since the last step, kept also while not recording, so that a
    // recording started after a reset names the intake in its first row.
    std::string FNotified;
    std::string FBuffer;
    // Frame: the frame's latest step, written when the frame is over.
    TRowState FPending;
    bool FHasPending = false;
    TRowState FScratch; // the row being written, kept for its buffers
    // The engine steps seen since the last reset (or since this recorder began watching).
    long long FStep = 0;
    bool FEnteredIntake = false; // in the step being taken
    TRecordInterval FInterval = TRecordInterval::Step;
    TRecordingForm FForm;
    QTimer FFlushTimer;

    // Engine's state now into State; the strokes it names are taken.
    void Take(const TCarbEngine& Engine, TRowState& State);
    // Appends State's row, with its line end, to FBuffer.
    void Write(const TRowState& State);
    void Fail();
};
