/*
 * Judges marked journal rows against a step's answers and puts the verdict into words. CheckStep
 * pairs rows with points in two passes: Mismatch finds a row taken at the point's settings and
 * Figure judges its figure, then a point left over is told about the nearest unused row by
 * Distance. A step with a single bench answer goes to CheckBenchStep, which looks for a peak
 * across several rows. CheckText sees only the finished TPointCheck, so whoever sets a verdict
 * must also fill the fields that its text shows.
 */
#include "labs/LabCheck.h"

#include "analysis/JournalColumns.h"

#include <algorithm>
#include <charconv>
#include <cmath>

// Marks a template for the translation tools, which read this file with the windows' sources;
// the lab panel translates it. This file knows nothing of Qt.
#define QT_TRANSLATE_NOOP(Context, Text) Text

namespace {

double D(Extended Value) { return static_cast<double>(Value); }

// A control's setting is the step's when it differs by no more than the slider's rounding.
bool Same(Extended Row, Extended Asked) {
    // Relative to the asked value above 1 and absolute below it: an asked 8 allows 8e-9, an asked
    // 0 allows 1e-9, where a purely relative test would demand exact equality.
    return std::fabs(D(Row) - D(Asked)) <= 1e-9 * std::max(1.0, std::fabs(D(Asked)));
}

// The first thing in which Row was not taken at the point's settings; Pass when none.
TPointCheck Mismatch(const TLabAnswer& Answer, const TCycleJournalRow& Row) {
    TPointCheck Check;
    Check.Point = Answer.Point;
    Check.Column = Answer.Column;
    Check.Tolerance = Answer.Tolerance;
    Check.RowOptions = Row.Options;
    Check.AskedOptions = Answer.Settings.Options;
    // Gas is part of the options, so the asked gas is put into a copy of the row's before
    // comparing. A row that differs in gas alone then gets WrongGas and not WrongModel.
    TEngineOptions RowModel = Row.Options;
    RowModel.Gas = Answer.Settings.Options.Gas;
    // The order here is the order of telling: a row with both compression and advance off is told
    // about compression only.
    const std::array<std::pair<TLabControl, std::pair<Extended, Extended>>, 3> Controls{{
        {TLabControl::Compression, {Row.Compression, Answer.Settings.Compression}},
        {TLabControl::Advance, {Row.Advance, Answer.Settings.Advance}},
        {TLabControl::Throttle, {Row.Throttle, Answer.Settings.Throttle}},
    }};
    if (!(RowModel == Answer.Settings.Options)) {
        Check.Verdict = TCheckVerdict::WrongModel;
        return Check;
    }
    if (Row.Options.Gas != Answer.Settings.Options.Gas) {
        Check.Verdict = TCheckVerdict::WrongGas;
        return Check;
    }
    for (const auto& [Control, Values] : Controls) {
        if (!Same(Values.first, Values.second)) {
            Check.Verdict = TCheckVerdict::WrongSetting;
            Check.Setting = Control;
            Check.Measured = D(Values.first);
            Check.Asked = D(Values.second);
            return Check;
        }
    }
    // Tested last, so a row whose controls moved is told so only when its recorded settings fit
    // the point.
    Check.Verdict = Row.Changed ? TCheckVerdict::Changed : TCheckVerdict::Pass;
    return Check;
}

// How far Row is from the point's settings: a unit for each of the model, the gas and the
// controls that differ, and within that the controls' relative differences, so that a point left
// without its row is told about the row nearest to it.
double Distance(const TLabAnswer& Answer, const TCycleJournalRow& Row) {
    const TLabSettings& S = Answer.Settings;
    TEngineOptions RowModel = Row.Options;
    RowModel.Gas = S.Options.Gas;
    // Each control that is off costs between 1 and 2, a wrong model or gas exactly 1. With 8
    // asked, a compression of 7.5 costs 1 + 0.5/8 = 1.0625 and one of 4 costs 1.5, so the first is
    // nearer; a row with two controls off costs more than 2 and is farther than both.
    double Result = (RowModel == S.Options ? 0 : 1) + (Row.Options.Gas == S.Options.Gas ? 0 : 1);
    const std::array<std::pair<Extended, Extended>, 3> Controls{
        {{Row.Compression, S.Compression}, {Row.Advance, S.Advance}, {Row.Throttle, S.Throttle}}};
    for (const auto& [Taken, Asked] : Controls) {
        if (!Same(Taken, Asked)) {
            Result +=
                1 + std::min(1.0, std::fabs(D(Taken - Asked)) / std::max(1.0, std::fabs(D(Asked))));
        }
    }
    return Result;
}

TPointCheck Figure(TPointCheck Check, const TLabAnswer& Answer, const TCycleJournalRow& Row) {
    const std::optional<double> Measured = JournalValue(Row, Answer.Column);
    // Either side may lack the figure: the row may not give this column, or the model's engine may
    // have stalled at these settings.
    if (!Measured || !Answer.Shown) {
        Check.Verdict = TCheckVerdict::NotGiven;
        return Check;
    }
    // For a matched point these two hold figures in the journal window's unit, where WrongSetting
    // keeps control settings in them.
    Check.Measured = *Measured;
    Check.Asked = *Answer.Shown;
    // A hair above the tolerance for the decimals the figure was rounded to on its way.
    const bool Within = std::fabs(*Measured - *Answer.Shown) <= Answer.Tolerance * (1 + 1e-12);
    Check.Verdict = Within ? TCheckVerdict::Pass : TCheckVerdict::OutOfTolerance;
    return Check;
}

// The first thing in which a row was not taken on Answer's bench at its settings; Pass when
// none.
TPointCheck BenchMismatch(const TLabAnswer& Answer, const TCycleJournalRow& Row) {
    TPointCheck Check;
    Check.Point = Answer.Point;
    Check.Column = Answer.Column;
    Check.Tolerance = Answer.Tolerance;
    Check.Bench = true;
    Check.RowOptions = Row.Options;
    // RowBench stays empty here, which is how CheckText knows to name the row by its engine model
    // instead of a bench.
    if (!Row.Bench.Given()) {
        Check.Verdict = TCheckVerdict::WrongModel;
        return Check;
    }
    // Answer.Bench must be set: it is read without a test, here and for the settings below.
    const TBenchOptions& Asked = Answer.Bench->Options;
    const TJournalBench& Taken = *Row.Bench;
    // Speed and burn duration sit among the bench's options but count as settings. Taking the
    // asked values for both leaves only the other options to compare, and the two are checked
    // below with a tolerance and named in the verdict.
    TBenchOptions Parts = Taken.Options;
    Parts.Rpm = Asked.Rpm;
    Parts.BurnDuration = Asked.BurnDuration;
    if (!(Parts == Asked)) {
        Check.Verdict = TCheckVerdict::WrongModel;
        Check.RowBench = BenchModelName(Taken.Options);
        return Check;
    }
    // Spark advance is left out on purpose of the comparison: it is what varies from row to row in
    // the sweep, and CheckBenchStep needs rows at several values of it.
    const std::array<std::pair<TLabControl, std::pair<double, double>>, 4> Settings{{
        {TLabControl::Rpm, {D(Taken.Rpm), Asked.Rpm}},
        {TLabControl::BurnDuration, {D(Taken.BurnDuration), Asked.BurnDuration}},
        {TLabControl::Compression, {D(Row.Compression), Answer.Bench->Held.Compression}},
        {TLabControl::Throttle, {D(Row.Throttle), Answer.Bench->Held.Throttle}},
    }};
    for (const auto& [Control, Values] : Settings) {
        if (!Same(Values.first, Values.second)) {
            Check.Verdict = TCheckVerdict::WrongSetting;
            Check.Setting = Control;
            Check.Measured = Values.first;
            Check.Asked = Values.second;
            return Check;
        }
    }
    Check.Verdict = Row.Changed ? TCheckVerdict::Changed : TCheckVerdict::Pass;
    return Check;
}

// Replaces the first occurrence only and leaves a text without the mark as it is. Later calls
// search the values already put in, so a value must not contain a later mark: "50 %" is fine, a
// name holding "%2" would be filled in itself.
std::string Replaced(std::string Text, const std::string& Mark, const std::string& Value) {
    const std::size_t At = Text.find(Mark);
    return At == std::string::npos ? Text : Text.replace(At, Mark.size(), Value);
}

std::string BenchWords(const std::string& Name, const TLabTranslate& Tr) {
    const std::string Bench = Tr(QT_TRANSLATE_NOOP("TLabCheck", "«Моторный стенд»"));
    return Name == "bench" || Name.empty() ? Bench : Bench + " (" + Name + ")";
}

std::string ModelWords(const TEngineOptions& Options, const TLabTranslate& Tr) {
    const std::optional<TModel> Preset = PresetOf(Options);
    // Options that are no preset have no translated title, so they appear under ModelName's own
    // text.
    if (!Preset) {
        return ModelName(Options);
    }
    return *Preset == TModel::Refined ? Tr(QT_TRANSLATE_NOOP("TLabCheck", "«Уточнённая»"))
                                      : Tr(QT_TRANSLATE_NOOP("TLabCheck", "«Как задано»"));
}

std::string GasWords(TGas Gas, const TLabTranslate& Tr) {
    return Gas == TGas::Air ? Tr(QT_TRANSLATE_NOOP("TLabCheck", "воздух"))
                            : Tr(QT_TRANSLATE_NOOP("TLabCheck", "одноатомный газ"));
}

std::string SettingText(const TPointCheck& C, const TLabTranslate& Tr, char Decimal) {
    // The bench's bars stand in atmospheres, its speed in rpm and its burn in degrees.
    const bool Ratio = C.Setting == TLabControl::Compression || C.Bench;
    // Off the bench, advance and throttle are fractions shown as percent, so 0.5 becomes "50 %".
    // Compression and the bench's values are shown as stored.
    const double Scale = Ratio ? 1 : 100;
    const std::string Name =
        C.Setting == TLabControl::Compression    ? "ε"
        : C.Setting == TLabControl::Rpm          ? Tr(QT_TRANSLATE_NOOP("TLabCheck", "n"))
        : C.Setting == TLabControl::BurnDuration ? "Δθ"
        : C.Setting == TLabControl::Advance      ? Tr(QT_TRANSLATE_NOOP("TLabCheck", "Д"))
                                                 : Tr(QT_TRANSLATE_NOOP("TLabCheck", "Г"));
    // Speed and burn duration must be tested before C.Bench, since both occur on the bench; what
    // reaches the atmospheres is then the bench's throttle, such as "0,4 атм".
    const std::string Unit = C.Setting == TLabControl::Compression ? ""
                             : C.Setting == TLabControl::Rpm
                                 ? " " + Tr(QT_TRANSLATE_NOOP("TLabCheck", "об/мин"))
                             : C.Setting == TLabControl::BurnDuration ? "°"
                             : C.Bench ? " " + Tr(QT_TRANSLATE_NOOP("TLabCheck", "атм"))
                                       : " %";
    std::string Text =
        Tr(QT_TRANSLATE_NOOP("TLabCheck", "ваш цикл снят при %1 = %2, а задание просит %3"));
    Text = Replaced(Text, "%1", Name);
    Text = Replaced(Text, "%2", ShownNumber(C.Measured * Scale, 2, Decimal) + Unit);
    return Replaced(Text, "%3", ShownNumber(C.Asked * Scale, 2, Decimal) + Unit);
}

// A column's unit in the interface's language.
std::string UnitWords(int Column, const TLabTranslate& Tr) {
    const std::string Unit = ColumnUnit(Column);
    // The cases are ColumnUnit's own strings. One not listed, such as "%" or "bar", goes into the
    // text unchanged, so a unit added there appears untranslated until it gets a case here.
    return Unit == "J"     ? Tr(QT_TRANSLATE_NOOP("TLabCheck", "Дж"))
           : Unit == "K"   ? Tr(QT_TRANSLATE_NOOP("TLabCheck", "К"))
           : Unit == "ms"  ? Tr(QT_TRANSLATE_NOOP("TLabCheck", "мс"))
           : Unit == "atm" ? Tr(QT_TRANSLATE_NOOP("TLabCheck", "атм"))
           : Unit == "deg" ? "°"
                           : Unit;
}

std::string FigureText(const char* Template, const TPointCheck& C, const TLabTranslate& Tr,
                       char Decimal) {
    const TJournalColumn& Column = JournalColumnTable()[static_cast<std::size_t>(C.Column)];
    // Two decimals at least, so that a column shown coarsely doesn't hide the small difference a
    // verdict rests on; ShownNumber drops the zeros that aren't needed.
    const int Digits = std::max(Column.Digits, 2);
    const std::string Unit = UnitWords(C.Column, Tr);
    const std::string Space = Unit.empty() || Unit == "°" ? "" : " ";
    std::string Text = Tr(Template);
    Text = Replaced(Text, "%1", ShownNumber(C.Measured, Digits, Decimal) + Space + Unit);
    Text = Replaced(Text, "%2", ShownNumber(C.Asked, Digits, Decimal) + Space + Unit);
    return Replaced(Text, "%3", ShownNumber(C.Tolerance, Digits, Decimal) + Space + Unit);
}

} // namespace

bool TStepCheck::Passed() const {
    // The test for no points is needed because all_of is true of an empty range, and a step with
    // nothing checked must not pass.
    return !Points.empty() && std::all_of(Points.begin(), Points.end(), [](const TPointCheck& P) {
        return P.Verdict == TCheckVerdict::Pass;
    });
}

TCycleJournalRow PinnedRow(const TCycleRecord& Cycle, const TEnergyBalance& Balance,
                           Extended Compression, Extended Advance, Extended Throttle) {
    TCycleJournalRow Row;
    Row.Balance = Balance;
    Row.Compression = Compression;
    Row.Advance = Advance;
    Row.Throttle = Throttle;
    // Model and gas come from the cycle's own marks, while the three controls are the caller's to
    // supply. Fields not set here, Changed and Bench among them, keep the row's defaults.
    Row.Options = Cycle.Marks.Options;
    Row.Steps = static_cast<std::int32_t>(Cycle.Samples.size());
    return Row;
}

TStepCheck CheckStep(const std::vector<TLabAnswer>& StepAnswers,
                     const std::vector<TCycleJournalRow>& Marked) {
    TStepCheck Result;
    // A bench step is judged on its rows together: its figure is the place of a maximum, which no
    // single row can show.
    if (StepAnswers.size() == 1 && StepAnswers.front().Bench) {
        Result.Points.push_back(CheckBenchStep(StepAnswers.front(), Marked));
        return Result;
    }
    // Each new entry starts as NoMeasurement, and keeps that verdict when no row is left for its
    // point.
    Result.Points.resize(StepAnswers.size());
    std::vector<bool> Used(Marked.size(), false);
    std::vector<bool> Matched(StepAnswers.size(), false);
    // First every point takes a row taken at its settings, in whatever order they were marked.
    for (std::size_t P = 0; P < StepAnswers.size(); ++P) {
        for (std::size_t R = 0; R < Marked.size() && !Matched[P]; ++R) {
            TPointCheck Check = Mismatch(StepAnswers[P], Marked[R]);
            // Settings alone decide the match. A row that fits them is used up even when its
            // figure then proves out of tolerance, so of two rows at the same settings the one
            // marked first is judged. Used keeps one row from answering two points with equal
            // settings.
            if (!Used[R] && Check.Verdict == TCheckVerdict::Pass) {
                Check.Row = static_cast<int>(R);
                Result.Points[P] = Figure(Check, StepAnswers[P], Marked[R]);
                Used[R] = Matched[P] = true;
            }
        }
    }
    // Then a point left without one is told what the nearest row left over got wrong.
    for (std::size_t P = 0; P < StepAnswers.size(); ++P) {
        if (Matched[P]) {
            continue;
        }
        TPointCheck& Check = Result.Points[P];
        Check.Point = StepAnswers[P].Point;
        Check.Column = StepAnswers[P].Column;
        std::optional<std::size_t> Nearest;
        for (std::size_t R = 0; R < Marked.size(); ++R) {
            // The strict comparison keeps the earlier row when two are equally near.
            if (!Used[R] && (!Nearest || Distance(StepAnswers[P], Marked[R]) <
                                             Distance(StepAnswers[P], Marked[*Nearest]))) {
                Nearest = R;
            }
        }
        if (Nearest) {
            Used[*Nearest] = true; // each row is told against one point
            // This never gives Pass: an unused row that fitted the point would have been taken in
            // the first pass, so no figure is judged here. With points at 6 and 8 and rows at 8
            // and 7.5, the second point takes the first row and the first point is told that 7.5
            // was measured where 6 was asked.
            Check = Mismatch(StepAnswers[P], Marked[*Nearest]);
            Check.Row = static_cast<int>(*Nearest);
        }
    }
    return Result;
}

TPointCheck CheckBenchStep(const TLabAnswer& Answer, const std::vector<TCycleJournalRow>& Marked) {
    TPointCheck Result;
    Result.Point = Answer.Point;
    Result.Column = Answer.Column;
    Result.Bench = true;
    std::optional<TPointCheck> First; // the first row's fault, told when no row is right
    std::vector<std::size_t> Taken;
    for (std::size_t R = 0; R < Marked.size(); ++R) {
        const TPointCheck Check = BenchMismatch(Answer, Marked[R]);
        if (Check.Verdict == TCheckVerdict::Pass) {
            Taken.push_back(R);
        } else if (!First) {
            First = Check;
            First->Row = static_cast<int>(R);
        }
    }
    // One fitting row is enough for the others' faults to go untold. With no rows at all Result
    // still says NoMeasurement.
    if (Taken.empty()) {
        return First ? *First : Result;
    }
    // Both lambdas read Bench without a test, so they may be given only indexes from Taken, whose
    // rows BenchMismatch found to have one.
    const auto Efficiency = [&](std::size_t R) { return Marked[R].Bench->BrakeEfficiency; };
    const auto Advance = [&](std::size_t R) { return D(Marked[R].Bench->SparkAdvance); };
    // Of rows with equal efficiency, max_element gives the one marked first.
    const std::size_t Best = *std::max_element(
        Taken.begin(), Taken.end(), [&](auto A, auto B) { return Efficiency(A) < Efficiency(B); });
    // The peak is bracketed by a row earlier and a row later than the best one.
    const bool Before = std::any_of(Taken.begin(), Taken.end(),
                                    [&](auto R) { return Advance(R) < Advance(Best) - 1e-9; });
    const bool After = std::any_of(Taken.begin(), Taken.end(),
                                   [&](auto R) { return Advance(R) > Advance(Best) + 1e-9; });
    Result.Row = static_cast<int>(Best);
    Result.Tolerance = Answer.Tolerance;
    // With rows at 18, 24 and 30 degrees and the best at 24 the peak is bracketed; with 24, 30 and
    // 36 and the best at 24 it may lie earlier still, so no figure is judged. The 1e-9 margin
    // keeps a second row at the same advance from counting as a side.
    if (!Before || !After) {
        Result.Verdict = TCheckVerdict::NotBracketed;
        Result.Measured = Advance(Best);
        return Result;
    }
    // Shown holds the best advance in degrees, so the step's column has to be one that gives the
    // row's spark advance in degrees.
    return Figure(Result, Answer, Marked[Best]);
}

std::string ShownNumber(double Value, int Digits, char Decimal) {
    // Whatever the process's locale: the separator is put in below.
    char Buffer[64];
    const auto Written =
        std::to_chars(Buffer, Buffer + sizeof Buffer, Value, std::chars_format::fixed, Digits);
    std::string Text(Buffer, Written.ptr);
    // Zeros are cut only behind a decimal point, or 100 would turn into 1. With two digits 7.5
    // goes from "7.50" to "7.5", and 8 from "8.00" through "8." to "8".
    if (Text.find('.') != std::string::npos) {
        Text.erase(Text.find_last_not_of('0') + 1);
        if (Text.back() == '.') {
            Text.pop_back();
        }
    }
    std::replace(Text.begin(), Text.end(), '.', Decimal);
    // A small negative value rounds to a signed zero: -0.001 with two digits is written "-0.00",
    // trimmed to "-0" and returned as "0".
    return Text == "-0" ? "0" : Text;
}

std::string CheckText(const TPointCheck& C, const TLabTranslate& Tr, char Decimal) {
    switch (C.Verdict) {
    case TCheckVerdict::Pass:
        return FigureText(QT_TRANSLATE_NOOP("TLabCheck", "верно: %1, модель даёт %2 (допуск ± %3)"),
                          C, Tr, Decimal);
    case TCheckVerdict::NoMeasurement:
        return Tr(QT_TRANSLATE_NOOP("TLabCheck",
                                    "нет отмеченного цикла для этого пункта: отметьте его в "
                                    "журнале или закрепите на диаграмме цикла"));
    case TCheckVerdict::WrongModel:
        // The inner call fills %1 with the row's model and the outer one %2 with the asked model.
        // In a bench step a row from the ordinary engine has no RowBench and is named by its
        // engine options.
        return Replaced(
            Replaced(Tr(QT_TRANSLATE_NOOP("TLabCheck", "ваш цикл снят в модели %1, а задание "
                                                       "просит %2")),
                     "%1",
                     C.Bench && !C.RowBench.empty() ? BenchWords(C.RowBench, Tr)
                                                    : ModelWords(C.RowOptions, Tr)),
            "%2", C.Bench ? BenchWords({}, Tr) : ModelWords(C.AskedOptions, Tr));
    case TCheckVerdict::NotBracketed:
        return Tr(QT_TRANSLATE_NOOP("TLabCheck",
                                    "наибольший КПД пришёлся на край ваших строк: отметьте "
                                    "строки и при меньшем, и при большем опережении, чтобы "
                                    "максимум оказался между ними"));
    case TCheckVerdict::WrongGas:
        return Replaced(
            Replaced(Tr(QT_TRANSLATE_NOOP("TLabCheck", "ваш цикл снят на рабочем теле «%1», а "
                                                       "задание просит «%2»")),
                     "%1", GasWords(C.RowOptions.Gas, Tr)),
            "%2", GasWords(C.AskedOptions.Gas, Tr));
    case TCheckVerdict::WrongSetting:
        return SettingText(C, Tr, Decimal);
    case TCheckVerdict::Changed:
        return Tr(QT_TRANSLATE_NOOP("TLabCheck",
                                    "в этом цикле менялись настройки: отметьте цикл, снятый "
                                    "целиком при одних настройках"));
    case TCheckVerdict::NotGiven:
        return Tr(QT_TRANSLATE_NOOP("TLabCheck", "этот цикл не даёт нужной величины"));
    case TCheckVerdict::OutOfTolerance:
        return FigureText(QT_TRANSLATE_NOOP("TLabCheck",
                                            "ваш цикл даёт %1, а модель при этих настройках — %2 "
                                            "(допуск ± %3)"),
                          C, Tr, Decimal);
    }
    // Reached only by a value outside the enumeration, since each verdict returns above.
    return {};
}
