/*
 * Turns the bytes of a lab file into a TLab and gathers the faults found on the way. LabFaults
 * clears the lab and has ParseJson build a value tree; if that fails, its single error is the
 * result. Otherwise ReadTop walks the tree through nested Read functions, which share one
 * TLabReader for the faults and fill the lab as they go, so a rejected field leaves a default and
 * reading goes on. Setup has to be read before the steps, since a step's settings start from it
 * and a point's from the step's. ReadLab reduces this to a complete lab or one error.
 */
#include "labs/LabFile.h"

#include "labs/LabReader.h"

#include "analysis/JournalColumns.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using TType = TJsonValue::TType;

// The ids ReadSetup lets into Setup.Panels: R.WordValue holds the items of "panels" against this
// list, and only what it returns is stored.
const std::vector<std::string> PanelIds{"cycle", "journal", "help"};

// The journal's columns a check may measure: the figures the model gives a cycle, not the
// settings it ran at nor the marks. A pin keeps only the energy balance.
bool Measurable(int Column, TMeasureSource Source, bool Bench) {
    // JournalColumnIndex's result arrives here unchecked, and a negative one cast to std::size_t
    // would index far past the end of the table.
    if (Column < 0) {
        return false;
    }
    const TJournalColumn& C = JournalColumnTable()[static_cast<std::size_t>(Column)];
    if (Source == TMeasureSource::Pin) {
        return C.Figure.has_value();
    }
    // From here the source is the journal. A bench step passes with "spark_advance" and with
    // nothing else; an ordinary step fails on a column marked Bench and goes on to the test below
    // for the others.
    if (C.Bench || Bench) {
        // The other models give no bench figure; a bench step measures the best advance.
        return Bench && C.Name == std::string_view("spark_advance");
    }
    // Matched against the column's Name, so a column renamed in the table must be renamed here
    // too, or a setting would start to count as a figure. Marks drop out through IsNumber.
    static const std::vector<std::string_view> Settings{"cycle", "compression", "advance",
                                                        "throttle", "speed"};
    return IsNumber(C) && std::find(Settings.begin(), Settings.end(), C.Name) == Settings.end();
}

// Overwrites only what the object gives, so Settings must come in holding the level below: the
// setup's for a step, the step's for a point. With 8 inherited and only "throttle": 0.5 in the
// object, the compression stays 8.
void ReadSettings(TLabReader& R, const TJsonValue& Object, const std::string& Path,
                  TLabSettings& Settings) {
    if (auto* Model = R.Word(Object, Path, "model", {"specified", "refined"})) {
        TModel M{};
        ParseModel(*Model, M);
        // The options are rebuilt from the model, so the gas reached so far is handed back in.
        // Without it, a point that names only "model" would lose the "air" its step had set.
        Settings.Options = TEngineOptions(M, Settings.Options.Gas);
    }
    if (auto* Gas = R.Word(Object, Path, "gas", {"monatomic", "air"})) {
        ParseGas(*Gas, Settings.Options.Gas);
    }
    Settings.Compression =
        R.Real(Object, Path, "compression", 1, 100, true).value_or(Settings.Compression);
    Settings.Advance = R.Real(Object, Path, "advance", 0, 1).value_or(Settings.Advance);
    Settings.Throttle = R.Real(Object, Path, "throttle", 0, 1).value_or(Settings.Throttle);
}

// Unlike ReadSettings, this puts in no defaults: a field the file leaves out stays an empty
// optional, so whoever applies the setup can tell "not given" from a given value that equals the
// default. SetupSettings fills the gaps where full settings are needed.
void ReadSetup(TLabReader& R, const TJsonValue& Object, const std::string& Path, TLab& Lab) {
    if (!R.Fields(
            Object, Path,
            {"model", "gas", "compression", "advance", "throttle", "speed", "autoSpeed", "panels"},
            {})) {
        return;
    }
    TLabSetup& Setup = Lab.Setup;
    if (auto* Model = R.Word(Object, Path, "model", {"specified", "refined"})) {
        // ParseModel writes into an existing TModel, so the optional is given a value before it is
        // dereferenced. The gas below needs the same.
        Setup.Model = TModel{};
        ParseModel(*Model, *Setup.Model);
    }
    if (auto* Gas = R.Word(Object, Path, "gas", {"monatomic", "air"})) {
        Setup.Gas = TGas{};
        ParseGas(*Gas, *Setup.Gas);
    }
    Setup.Compression = R.Real(Object, Path, "compression", 1, 100, true);
    Setup.Advance = R.Real(Object, Path, "advance", 0, 1);
    Setup.Throttle = R.Real(Object, Path, "throttle", 0, 1);
    if (auto Speed = R.Whole(Object, Path, "speed", 0, 100)) {
        Setup.Speed = *Speed;
    }
    Setup.AutoSpeed = R.Flag(Object, Path, "autoSpeed");
    if (const TJsonValue* Panels = R.List(Object, Path, "panels")) {
        // Set for the list itself, before its items are looked at, so a list that yields no ids
        // still differs from an absent one.
        Setup.HasPanels = true;
        for (std::size_t I = 0; I < Panels->Items.size(); ++I) {
            const std::string Item = TLabReader::Item(Path, "panels", I);
            if (const std::string* Id = R.WordValue(Panels->Items[I], Item, PanelIds)) {
                Setup.Panels.push_back(*Id);
            }
        }
    }
}

// The bottom layer of a step's settings. The fallbacks 6, 0 and 1 repeat the defaults of
// TLabSettings and have to change together with them. Speed, AutoSpeed and the panels are left
// out, as they are no part of a measurement's settings.
TLabSettings SetupSettings(const TLabSetup& Setup) {
    TLabSettings Result;
    Result.Options = TEngineOptions(Setup.Model.value_or(TModel::Specified),
                                    Setup.Gas.value_or(TGas::Monatomic));
    Result.Compression = Setup.Compression.value_or(6);
    Result.Advance = Setup.Advance.value_or(0);
    Result.Throttle = Setup.Throttle.value_or(1);
    return Result;
}

// The fields only one kind of prediction has.
void OnlyFor(TLabReader& R, const TJsonValue& Object, const std::string& Path, const char* Field,
             bool Allowed, const char* Kind) {
    // Faults the field's presence, whatever its value, and points at the line of its name, which
    // may be above the line where the value starts.
    if (!Allowed && Object.Member(Field) != nullptr) {
        R.Fault(Object.Member(Field)->KeyLine, TLabReader::Join(Path, Field),
                std::string("only a ") + Kind + " prediction has it");
    }
}

// The three kinds share one list of permitted fields, so the rules that depend on the kind are
// enforced here by hand: OnlyFor refuses a field of another kind, and "choices" is demanded when
// the kind is a choice.
void ReadPrediction(TLabReader& R, const TJsonValue& Object, const std::string& Path,
                    TLabPrediction& Prediction) {
    if (!R.Fields(Object, Path, {"unit", "choices", "answer"}, {"kind"})) {
        return;
    }
    const std::string* Kind = R.Word(Object, Path, "kind", {"number", "choice", "trend"});
    if (Kind == nullptr) {
        return;
    }
    // R.Word returned one of the three words, so whatever is neither "number" nor "choice" must be
    // "trend". A fourth word added to the list above would silently become a trend unless this
    // changes too.
    Prediction.Kind = *Kind == "number"   ? TPredictionKind::Number
                      : *Kind == "choice" ? TPredictionKind::Choice
                                          : TPredictionKind::Trend;
    const bool Number = Prediction.Kind == TPredictionKind::Number;
    const bool Choice = Prediction.Kind == TPredictionKind::Choice;
    OnlyFor(R, Object, Path, "unit", Number, "number");
    OnlyFor(R, Object, Path, "choices", Choice, "choice");
    OnlyFor(R, Object, Path, "answer", Choice, "choice");
    if (Number) {
        // One string for a unit written alike in both languages ("%"), else a text.
        const TJsonValue* Unit = Object.Member("unit");
        if (Unit != nullptr && Unit->Type == TJsonValue::TType::String) {
            if (const std::string* Same = R.String(Object, Path, "unit")) {
                Prediction.Unit = {*Same, *Same};
            }
        } else if (Unit != nullptr) {
            Prediction.Unit = R.Text(Object, Path, "unit");
        }
    }
    if (Choice && Object.Member("choices") == nullptr) {
        R.Fault(Object.Line, TLabReader::Join(Path, "choices"), "missing field");
    }
    // Choices is null for the other kinds too, which also skips "answer" and leaves
    // Prediction.Answer at -1.
    if (const TJsonValue* Choices = Choice ? R.List(Object, Path, "choices", 2) : nullptr) {
        for (std::size_t I = 0; I < Choices->Items.size(); ++I) {
            Prediction.Choices.push_back(
                R.TextValue(Choices->Items[I], TLabReader::Item(Path, "choices", I)));
        }
        // Counted from 1, as the student sees the choices.
        const int Count = static_cast<int>(Choices->Items.size());
        // The upper bound is the number of choices in this file. With three choices, answer 3 is
        // stored as 2; a missing or refused answer becomes 0 - 1 = -1, the value that means none
        // was given.
        Prediction.Answer = R.Whole(Object, Path, "answer", 1, Count).value_or(0) - 1;
    }
}

// Bench tells whether the step has a bench, which changes what may be measured. Measure is filled
// in before the column is judged, so after a fault it still holds the name and index that were
// read.
void ReadMeasure(TLabReader& R, const TJsonValue& Object, const std::string& Path,
                 TLabMeasure& Measure, bool Bench) {
    if (!R.Fields(Object, Path, {}, {"source", "column"})) {
        return;
    }
    const std::string* Source = R.Word(Object, Path, "source", {"journal", "pin"});
    const std::string* Column = R.String(Object, Path, "column");
    if (Source == nullptr || Column == nullptr) {
        return;
    }
    Measure.Source = *Source == "pin" ? TMeasureSource::Pin : TMeasureSource::Journal;
    Measure.Name = *Column;
    Measure.Column = JournalColumnIndex(*Column);
    if (!Measurable(Measure.Column, Measure.Source, Bench)) {
        // Member cannot give null here, because R.String has already returned this field's value.
        const TJsonValue* Value = Object.Member("column");
        R.Fault(Value->Line, Path + ".column",
                Measure.Column < 0 ? "no journal column is named \"" + *Column + "\""
                : Bench ? std::string("a bench step measures the journal's \"spark_advance\"")
                : Measure.Source == TMeasureSource::Pin
                    ? "a pinned cycle has no figure \"" + *Column + "\""
                : JournalColumnTable()[static_cast<std::size_t>(Measure.Column)].Bench
                    ? "\"" + *Column + "\" is a test bench figure, which a lab's points do not give"
                    : "\"" + *Column + "\" is a setting or a mark, not a figure the model gives");
    }
}

void ReadQuestions(TLabReader& R, const TJsonValue& Step, const std::string& Path,
                   TLabStep& Result) {
    const TJsonValue* Questions = R.List(Step, Path, "questions");
    if (Questions == nullptr) {
        return;
    }
    for (std::size_t I = 0; I < Questions->Items.size(); ++I) {
        const std::string Item = TLabReader::Item(Path, "questions", I);
        const TJsonValue& Q = Questions->Items[I];
        // The answer may be left out, the text may not. A question that fails here is skipped and
        // the ones after it are still read.
        if (R.Object(Q, Item) && R.Fields(Q, Item, {"answer"}, {"text"})) {
            Result.Questions.push_back({R.Text(Q, Item, "text"), R.Text(Q, Item, "answer")});
        }
    }
}

// Result.Bench must be settled before this runs, since it decides which column may be measured and
// whether points are allowed. On return a step without a measurement has no points, and a measured
// one without its own list has the single point StepSettings.
void ReadCheck(TLabReader& R, const TJsonValue& Step, const std::string& Path, TLabStep& Result,
               const TLabSettings& StepSettings) {
    const TJsonValue* Measure = R.Child(Step, Path, "measure");
    const TJsonValue* Check = R.Child(Step, Path, "check");
    // True when exactly one of the two is there. The fault names the absent field, so it takes the
    // line of the step itself.
    if ((Measure == nullptr) != (Check == nullptr)) {
        R.Fault(Step.Line, Path + (Measure ? ".check" : ".measure"),
                Measure ? "a measurement needs its check" : "a check needs its measurement");
        return;
    }
    if (Measure == nullptr) {
        if (Step.Member("points") != nullptr) {
            R.Fault(Step.Member("points")->KeyLine, Path + ".points",
                    "points are the measurement's: the step has none");
        }
        return;
    }
    Result.Measure = TLabMeasure{};
    ReadMeasure(R, *Measure, Path + ".measure", *Result.Measure, Result.Bench.has_value());
    if (R.Fields(*Check, Path + ".check", {}, {"tolerance"})) {
        Result.Tolerance = R.Number(*Check, Path + ".check", "tolerance", 0,
                                    std::numeric_limits<double>::infinity())
                               .value_or(0);
    }
    // A bench step that gives points is left with an empty Points; one without them goes on and
    // gets StepSettings as its one point.
    if (Result.Bench && Step.Member("points") != nullptr) {
        R.Fault(Step.Member("points")->KeyLine, Path + ".points",
                "a bench step's rows sweep the advance: it has no points");
        return;
    }
    const TJsonValue* Points = R.List(Step, Path, "points", 1);
    if (Points == nullptr) {
        Result.Points.push_back(StepSettings);
        return;
    }
    for (std::size_t I = 0; I < Points->Items.size(); ++I) {
        const std::string Item = TLabReader::Item(Path, "points", I);
        // A fresh copy for each point, so that points do not inherit from one another. If the
        // setup gives compression 8, the step throttle 0.5 and the first point advance 0.1, the
        // second point starts again from 8, 0.5 and the step's advance.
        TLabSettings Point = StepSettings;
        if (R.Object(Points->Items[I], Item) &&
            R.Fields(Points->Items[I], Item, {"model", "gas", "compression", "advance", "throttle"},
                     {})) {
            ReadSettings(R, Points->Items[I], Item, Point);
        }
        // Pushed even when the point was refused, so that indexes in Points keep matching those in
        // the file's list.
        Result.Points.push_back(Point);
    }
}

// A bench step's "bench": the speed, the burn and the settings held, each with the bench's
// default when absent; every part of the model on.
TLabBench ReadBench(TLabReader& R, const TJsonValue& Object, const std::string& Path,
                    bool HasSettings) {
    TLabBench Bench;
    // The clash is reported but reading continues, so faults inside the bench object show up in
    // the same pass.
    if (HasSettings) {
        R.Fault(Object.KeyLine, Path, "a bench step holds its own settings, not \"settings\"");
    }
    if (!R.Fields(Object, Path, {"rpm", "burnDuration", "compression", "throttle"}, {})) {
        return Bench;
    }
    Bench.Options.Rpm = R.Number(Object, Path, "rpm", BenchMinRpm, BenchMaxRpm).value_or(3000);
    Bench.Options.BurnDuration =
        R.Number(Object, Path, "burnDuration", BenchMinBurn, BenchMaxBurn).value_or(50);
    // The bench has its own range and default: 4 to 14 with 8 when absent, against 1 to 100 and 6
    // for an ordinary step. The setup's compression and throttle are not carried over.
    Bench.Held.Compression = R.Number(Object, Path, "compression", 4, 14).value_or(8);
    Bench.Held.Throttle = R.Number(Object, Path, "throttle", 0.3, 1).value_or(1);
    return Bench;
}

void ReadStep(TLabReader& R, const TJsonValue& Step, const std::string& Path, const TLab& Lab,
              TLabStep& Result) {
    if (!R.Object(Step, Path) || !R.Fields(Step, Path,
                                           {"settings", "bench", "prediction", "measure", "points",
                                            "check", "feedback", "questions"},
                                           {"text"})) {
        return;
    }
    Result.Text = R.Text(Step, Path, "text");
    // The step's own copy, built anew from the setup, so one step's settings never leak into the
    // next.
    TLabSettings Settings = SetupSettings(Lab.Setup);
    if (const TJsonValue* Own = R.Child(Step, Path, "settings")) {
        if (R.Fields(*Own, Path + ".settings",
                     {"model", "gas", "compression", "advance", "throttle"}, {})) {
            ReadSettings(R, *Own, Path + ".settings", Settings);
        }
    }
    if (const TJsonValue* Bench = R.Child(Step, Path, "bench")) {
        Result.Bench = ReadBench(R, *Bench, Path + ".bench", Step.Member("settings") != nullptr);
    }
    if (const TJsonValue* Prediction = R.Child(Step, Path, "prediction")) {
        // The prediction exists from here on even if reading it fails; it then keeps the defaults
        // of TLabPrediction, a number without a unit.
        Result.Prediction = TLabPrediction{};
        ReadPrediction(R, *Prediction, Path + ".prediction", *Result.Prediction);
    }
    // Comes after the bench, which it consults through Result.Bench, and after "settings", which
    // its points start from.
    ReadCheck(R, Step, Path, Result, Settings);
    if (const TJsonValue* Feedback = R.Child(Step, Path, "feedback")) {
        if (R.Fields(*Feedback, Path + ".feedback", {"pass", "fail"}, {})) {
            Result.Pass = R.Text(*Feedback, Path + ".feedback", "pass");
            Result.Fail = R.Text(*Feedback, Path + ".feedback", "fail");
        }
    }
    ReadQuestions(R, Step, Path, Result);
}

void ReadTheory(TLabReader& R, const TJsonValue& Theory, TLab& Lab) {
    if (!R.Fields(Theory, "theory", {"formulas", "help"}, {"text"})) {
        return;
    }
    Lab.Theory = R.Text(Theory, "theory", "text");
    if (const TJsonValue* Formulas = R.List(Theory, "theory", "formulas")) {
        for (std::size_t I = 0; I < Formulas->Items.size(); ++I) {
            const std::string Item = TLabReader::Item("theory", "formulas", I);
            // A formula of symbols alone is one string; one with words, a text of each language.
            if (Formulas->Items[I].Type == TJsonValue::TType::Object) {
                Lab.Formulas.push_back(R.TextValue(Formulas->Items[I], Item));
            } else if (const std::string* Formula = R.StringValue(Formulas->Items[I], Item)) {
                Lab.Formulas.push_back({*Formula, *Formula});
            }
        }
    }
    if (const TJsonValue* Help = R.List(Theory, "theory", "help")) {
        for (std::size_t I = 0; I < Help->Items.size(); ++I) {
            const std::string Item = TLabReader::Item("theory", "help", I);
            if (const std::string* Id = R.WordValue(Help->Items[I], Item, LabHelpSections())) {
                Lab.HelpSections.push_back(*Id);
            }
        }
    }
}

// Fields are looked up by name, so the sequence here is the code's and not the file's: a "setup"
// written below "steps" is still read first, as ReadStep needs. If the top level itself is
// refused, nothing further is read.
void ReadTop(TLabReader& R, const TJsonValue& Root, TLab& Lab) {
    if (!R.Object(Root, "") || !R.Fields(Root, "", {"order", "theory", "setup", "conclusion"},
                                         {"format", "version", "id", "title", "goal", "steps"})) {
        return;
    }
    // These two calls matter only for the faults they may record: one word and one version number
    // are accepted, and the returned values are not kept.
    R.Word(Root, "", "format", {"carb-engine-lab"});
    R.Whole(Root, "", "version", 1, 1);
    if (const std::string* Id = R.String(Root, "", "id")) {
        const bool Plain = std::all_of(Id->begin(), Id->end(), [](char C) {
            return (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '-';
        });
        if (!Plain) {
            R.Fault(Root.Member("id")->Line, "id", "only a-z, 0-9 and '-'");
        }
        Lab.Id = *Id;
    }
    if (Root.Member("order") != nullptr) {
        // The range starts at 1 because 0 in Lab.Order stands for no order. It ends at 999 so that
        // the 1000 LabListedBefore puts in place of 0 is larger than a given order.
        Lab.Order = R.Whole(Root, "", "order", 1, 999).value_or(0);
    }
    Lab.Title = R.Text(Root, "", "title");
    Lab.Goal = R.Text(Root, "", "goal");
    if (const TJsonValue* Theory = R.Child(Root, "", "theory")) {
        ReadTheory(R, *Theory, Lab);
    }
    if (const TJsonValue* Setup = R.Child(Root, "", "setup")) {
        ReadSetup(R, *Setup, "setup", Lab);
    }
    if (const TJsonValue* Steps = R.List(Root, "", "steps", 1)) {
        for (std::size_t I = 0; I < Steps->Items.size(); ++I) {
            TLabStep Step;
            ReadStep(R, Steps->Items[I], TLabReader::Item("", "steps", I), Lab, Step);
            Lab.Steps.push_back(std::move(Step));
        }
    }
    Lab.Conclusion = R.Text(Root, "", "conclusion");
}

} // namespace

bool LabListedBefore(int Order, const std::string& File, int OtherOrder,
                     const std::string& OtherFile) {
    // 0, none, goes last.
    const auto Place = [](int O) { return O == 0 ? 1000 : O; };
    // Order 2 comes before order 0, as 2 < 1000; equal orders fall back to the file name. Equal
    // orders with equal names give false, which a sort's comparison requires.
    return Place(Order) != Place(OtherOrder) ? Place(Order) < Place(OtherOrder) : File < OtherFile;
}

// Also the list of words ReadTheory accepts in "help", so an id missing here cannot be used by a
// lab. The vector is built on the first call and lives on, so the reference may be kept.
const std::vector<std::string>& LabHelpSections() {
    // In the help page's order.
    static const std::vector<std::string> Sections{
        "controls",   "readouts",     "strokes",  "pv",      "view",  "file",
        "lesson",     "chart",        "cycle",    "journal", "model", "bench",
        "bench-menu", "screenreader", "teaching", "labs",    "keys"};
    return Sections;
}

// Clearing first means nothing from an earlier call survives, even when the text is not JSON.
// Syntax gives at most one error, because the parser stops at the first; faults of content are
// collected together.
std::vector<TLabError> LabFaults(std::string_view Bytes, TLab& Lab) {
    Lab = {};
    TJsonValue Root;
    TLabError Error;
    if (!ParseJson(Bytes, Root, Error)) {
        return {Error};
    }
    TLabReader Reader;
    ReadTop(Reader, Root, Lab);
    return Reader.Faults();
}

bool ReadLab(std::string_view Bytes, TLab& Lab, TLabError& Error) {
    const std::vector<TLabError> Faults = LabFaults(Bytes, Lab);
    if (Faults.empty()) {
        return true;
    }
    // Only the first fault is passed on, and the partly filled lab is dropped, so a caller that
    // gets false never sees half a lab. On success Error is left untouched.
    Error = Faults.front();
    Lab = {};
    return false;
}
