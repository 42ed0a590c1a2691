#pragma once

// A lab work as its file gives it (labs/*.carb-lab, JSON, UTF-8; the README describes the
// format): its texts in Russian and English, the setup it applies (the lesson setup's keys), and
// numbered steps, each with a prediction, a measurement (a journal column of marked rows, or a
// figure of a pinned cycle) at stated settings, and the check's tolerance. The expected values
// are never in the file: the model computes them (labs/LabAnswers.h).

#include "labs/LabJson.h"

#include "engine/EngineOptions.h"
#include "engine/bench/BenchEngine.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A text in both languages.
struct TLabText {
    std::string Ru;
    std::string En;
    const std::string& In(std::string_view Language) const { return Language == "en" ? En : Ru; }
};

// The settings a measurement is taken at: the model, the gas and the three controls.
struct TLabSettings {
    TEngineOptions Options;
    Extended Compression = 6;
    Extended Advance = 0;
    Extended Throttle = 1;
};

// The lab's "setup": the lesson setup's keys, each absent when the file leaves it as it is.
struct TLabSetup {
    std::optional<TModel> Model;
    std::optional<TGas> Gas;
    std::optional<Extended> Compression;
    std::optional<Extended> Advance;
    std::optional<Extended> Throttle;
    std::optional<int> Speed;
    std::optional<bool> AutoSpeed;
    std::vector<std::string> Panels;
    bool HasPanels = false;
};

enum class TPredictionKind { Number, Choice, Trend };

struct TLabPrediction {
    TPredictionKind Kind = TPredictionKind::Number;
    TLabText Unit;                 // a number's, as the student sees it ("%", "Дж" / "J")
    std::vector<TLabText> Choices; // a choice's
    int Answer = -1;               // a choice's right one (0-based), -1 when the file gives none
};

enum class TMeasureSource { Journal, Pin };

struct TLabMeasure {
    TMeasureSource Source = TMeasureSource::Journal;
    int Column = -1;  // the journal's column (analysis/JournalColumns), a pin's too
    std::string Name; // its CSV name
};

// A step on the test bench ("bench"): its parts and speed, and the settings held while the
// student sweeps «Д». Its measurement is the spark advance of the marked row of the highest
// brake efficiency, held against the model's best advance (BestAdvance).
struct TLabBench {
    TBenchOptions Options;
    TBenchSettings Held; // Advance unused: the student sweeps it
};

struct TLabQuestion {
    TLabText Text;
    TLabText Answer; // for the teacher's view; may be empty
};

struct TLabStep {
    TLabText Text;
    std::optional<TLabPrediction> Prediction;
    std::optional<TLabMeasure> Measure;
    // One point per row or pin the step asks for, each at its settings (the setup's, then the
    // step's, then the point's own). A step without a measurement has none.
    std::vector<TLabSettings> Points;
    std::optional<TLabBench> Bench; // a bench step has it and one point (the setup's)
    double Tolerance = 0;           // in the column's unit as the journal window shows it
    TLabText Pass;                  // feedback when the check passes
    TLabText Fail;                  // and when it does not (the check's own words come first)
    std::vector<TLabQuestion> Questions;
};

struct TLab {
    std::string Id;
    int Order = 0; // its place in the lists of labs, 1 first; 0 for none (after, by file name)
    TLabText Title;
    TLabText Goal;
    TLabText Theory;
    std::vector<TLabText> Formulas;        // a symbols-only formula has the same text in both
    std::vector<std::string> HelpSections; // the help's anchors ("cycle", "journal")
    TLabSetup Setup;
    std::vector<TLabStep> Steps;
    TLabText Conclusion;
};

// Reads a lab file's bytes; false with Error (one fault, its line and field) when the file is
// not a lab: not UTF-8 or JSON, too large, an unknown or missing field, a wrong type, a value out
// of range, a column that does not exist.
bool ReadLab(std::string_view Bytes, TLab& Lab, TLabError& Error);

// The order of the lists of labs (the menu, `lab list`): by "order", those without one after
// the others, then by file name.
bool LabListedBefore(int Order, const std::string& File, int OtherOrder,
                     const std::string& OtherFile);

// The help's sections a lab may link to.
const std::vector<std::string>& LabHelpSections();

// Every fault of a lab file, in the file's order (empty when it is a lab); Lab holds what could
// be read.
std::vector<TLabError> LabFaults(std::string_view Bytes, TLab& Lab);
