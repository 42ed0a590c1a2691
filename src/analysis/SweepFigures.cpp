/*
 * Runs one sweep point with a temporary recorder on the engine's stroke and step handlers, then
 * adds the ideal efficiencies. The recorder writes straight into the result while RunSweepPoint
 * drives the engine, and passes each event on to the handler it replaced.
 */
#include "analysis/SweepFigures.h"

#include "analysis/IdealCycle.h"

#include <algorithm>

namespace {

// Records the figures while it is installed on an engine; restores the engine's handlers when
// it goes, so the engine never calls into a dead recorder.
class TFigureRecorder {
public:
    // The old handlers are copied before the body replaces them. The new ones capture this, so the
    // recorder must stay where it was built and is not copyable.
    TFigureRecorder(TCarbEngine& Engine, TSweepFigures& Figures)
        : FEngine(Engine)
        , FFigures(Figures)
        , FOldStroke(Engine.FOnStroke)
        , FOldStepped(Engine.FOnStep) {
        Engine.SetOnStroke([this](TCarbEngine& Sender) { Stroke(Sender); });
        Engine.FOnStep = [this](TCarbEngine& Sender) { Stepped(Sender); };
    }
    ~TFigureRecorder() {
        FEngine.SetOnStroke(FOldStroke);
        FEngine.FOnStep = FOldStepped;
    }
    TFigureRecorder(const TFigureRecorder&) = delete;
    TFigureRecorder& operator=(const TFigureRecorder&) = delete;

private:
    TCarbEngine& FEngine;
    TSweepFigures& FFigures;
    TStrokeEvent FOldStroke;
    TStepEvent FOldStepped;

    void Stroke(TCarbEngine& Sender) {
        if (Sender.FStroke == stPower) {
            Peak(Sender);
        } else if (Sender.FStroke == stExhaust) {
            // A later exhaust entry overwrites an earlier one, so the last one stays.
            FFigures.ExhaustTemperature = Sender.FExhaustTemperature;
            FFigures.ReachedExhaust = true;
        }
        if (FOldStroke) {
            FOldStroke(Sender);
        }
    }
    void Stepped(TCarbEngine& Sender) {
        ++FFigures.Calls;
        Peak(Sender);
        if (FOldStepped) {
            FOldStepped(Sender);
        }
    }
    void Peak(const TCarbEngine& Sender) {
        // Starts from the field's initial 0 and only rises.
        FFigures.PeakTemperature = std::max(FFigures.PeakTemperature, Sender.FTemperature);
    }
};

} // namespace

TSweepFigures RunSweepFigures(TSweepKind Kind, int Index, TCarbEngine& Engine) {
    TSweepFigures Figures;
    {
        // The inner block ends the recorder's life right after the run, also when RunSweepPoint
        // throws, so the engine gets its own handlers back either way.
        const TFigureRecorder Recorder(Engine, Figures);
        Figures.Point = RunSweepPoint(Kind, Index, Engine);
    }
    // Taken after the run, from the ratio, advance and gas the engine holds by then.
    Figures.IdealEfficiency = OttoEfficiency(Engine.FCompression, Engine.Options().Gas);
    Figures.SparkIdealEfficiency =
        SparkIdealEfficiency(Engine.FCompression, Engine.GetAdvance(), Engine.Options().Gas);
    return Figures;
}
