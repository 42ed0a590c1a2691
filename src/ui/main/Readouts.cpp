/*
 * Keeps one constant table of the window's readouts and turns its rows into text for drawing and
 * for speech. A row's Given tells whether its quantity exists now, and its Value reads that
 * quantity from the form, the engine or the bench. ReadoutNumber formats the value; ReadoutLine
 * puts the caption before it, ReadoutQuantity adds the unit, and ReadoutSpoken sets that quantity
 * into the phrase. The order of the rows also fixes where each line is drawn. Nothing is cached,
 * so each call shows the state and the language of that moment.
 */
#include "ui/main/Readouts.h"

#include "analysis/Units.h"
#include "engine/bench/BenchEngine.h"
#include "runtime/Format.h"
#include "ui/common/NumberFormat.h"
#include "ui/main/MainUnit.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <stdexcept>

namespace {

// Dereferences FEngine unchecked, so the form needs its engine before a row that reads it is asked
// for its value.
const TCarbEngine& Engine(const TMainForm& Form) { return *Form.FEngine; }

// The bench gives no amount of gas nor internal energy in its readouts.
bool NotOnBench(const TMainForm& Form) { return Form.Bench() == nullptr; }

// Cycles per second: of model time on the other models, the dynamometer's speed on the bench.
Extended CyclesPerSecond(const TMainForm& F) {
    // FPeriod is the time of one cycle: 0.05 s gives 20 cycles per second. On the bench it is not
    // read at all.
    return F.Bench() != nullptr ? F.Bench()->CyclesPerSecond() : 1 / Engine(F).FPeriod;
}

// The spoken sentence keeps the order readers have learnt: temperature, pressure, volume, amount,
// efficiency, energy, speed.
const TReadoutRow Rows[] = {
    {.Key = TReadoutKey::FrameRate,
     .Caption = QT_TRANSLATE_NOOP("TMainForm", "FPS : "),
     .Spoken = nullptr,
     .SpokenUnit = nullptr,
     .SpokenPlace = 0,
     .Digits = WholeNumber,
     .Value = [](const TMainForm& F) { return static_cast<Extended>(F.Timer->FrameRate()); },
     .Given = nullptr},
    {.Key = TReadoutKey::Temperature,
     .Caption = QT_TRANSLATE_NOOP("TMainForm", "T : "),
     .Spoken = QT_TRANSLATE_NOOP("TReadoutAccess", "температура %1"),
     .SpokenUnit = QT_TRANSLATE_NOOP("TReadoutAccess", "К"),
     .SpokenPlace = 1,
     .Digits = 0,
     .Value = [](const TMainForm& F) { return F.SceneTemperature(); },
     .Given = nullptr},
    {.Key = TReadoutKey::Amount,
     .Caption = QT_TRANSLATE_NOOP("TMainForm", "Кол-во : "),
     .Spoken = QT_TRANSLATE_NOOP("TReadoutAccess", "количество газа %1"),
     .SpokenUnit = QT_TRANSLATE_NOOP("TReadoutAccess", "моль"),
     .SpokenPlace = 4,
     .Digits = 5,
     .Value = [](const TMainForm& F) { return Engine(F).FMoles; },
     .Given = NotOnBench},
    // Cycles per second of model time, whatever the caption says.
    {.Key = TReadoutKey::Speed,
     .Caption = QT_TRANSLATE_NOOP("TMainForm", "Скорость , об/с : "),
     .Spoken = QT_TRANSLATE_NOOP("TReadoutAccess", "скорость %1"),
     .SpokenUnit = QT_TRANSLATE_NOOP("TReadoutAccess", "об/с"),
     .SpokenPlace = 7,
     .Digits = 0,
     .Value = CyclesPerSecond,
     .Given = nullptr},
    // Only the number is formatted, so the caption's percent sign is printed as it stands.
    {.Key = TReadoutKey::Efficiency,
     .Caption = QT_TRANSLATE_NOOP("TMainForm", "КПД , % : "),
     .Spoken = QT_TRANSLATE_NOOP("TReadoutAccess", "КПД %1"),
     .SpokenUnit = QT_TRANSLATE_NOOP("TReadoutAccess", "%"),
     .SpokenPlace = 5,
     .Digits = 0,
     .Value = [](const TMainForm& F) { return F.FEfficiency * 100; },
     .Given = nullptr},
    {.Key = TReadoutKey::Energy,
     .Caption = QT_TRANSLATE_NOOP("TMainForm", "E,Дж : "),
     .Spoken = QT_TRANSLATE_NOOP("TReadoutAccess", "энергия %1"),
     .SpokenUnit = QT_TRANSLATE_NOOP("TReadoutAccess", "Дж"),
     .SpokenPlace = 6,
     .Digits = 0,
     .Value = [](const TMainForm& F) { return Engine(F).FEnergy; },
     .Given = NotOnBench},
    {.Key = TReadoutKey::Pressure,
     .Caption = QT_TRANSLATE_NOOP("TMainForm", "P,Атм : "),
     .Spoken = QT_TRANSLATE_NOOP("TReadoutAccess", "давление %1"),
     .SpokenUnit = QT_TRANSLATE_NOOP("TReadoutAccess", "атм"),
     .SpokenPlace = 2,
     .Digits = 0,
     .Value = [](const TMainForm& F) { return F.ScenePressure() * Units::PascalToAtmosphere; },
     .Given = nullptr},
    {.Key = TReadoutKey::Volume,
     .Caption = QT_TRANSLATE_NOOP("TMainForm", "V,Л : "),
     .Spoken = QT_TRANSLATE_NOOP("TReadoutAccess", "объём %1"),
     .SpokenUnit = QT_TRANSLATE_NOOP("TReadoutAccess", "л"),
     .SpokenPlace = 3,
     .Digits = 2,
     .Value = [](const TMainForm& F) { return F.SceneVolume() * Units::CubicMetreToLitre; },
     .Given = nullptr},
};

// The index in Rows, found by key, doubles as the line number on the canvas: FrameRate is 0,
// Temperature 1, Volume 7.
std::ptrdiff_t PlaceOf(TReadoutKey Key) {
    const auto Found = std::find_if(std::begin(Rows), std::end(Rows),
                                    [Key](const TReadoutRow& Row) { return Row.Key == Key; });
    if (Found == std::end(Rows)) {
        // A key added to the enum without a row ends here instead of indexing past the table.
        throw std::out_of_range("no readout of this key");
    }
    return Found - std::begin(Rows);
}

// A row without a predicate counts as given, so on the bench only Amount and Energy turn into a
// dash.
bool IsGiven(const TReadoutRow& Row, const TMainForm& Form) {
    return Row.Given == nullptr || Row.Given(Form);
}

} // namespace

// The span points into the constant table, so it and references to its rows stay valid while the
// program runs.
std::span<const TReadoutRow> ReadoutRows() { return Rows; }

const TReadoutRow& ReadoutRow(TReadoutKey Key) { return Rows[PlaceOf(Key)]; }

// FrameRate at place 0 gets 10, Temperature 25 and Volume 10 + 15 * 7 = 115; moving a row in the
// table moves its line.
int ReadoutY(TReadoutKey Key) { return 10 + ReadoutSpacing * static_cast<int>(PlaceOf(Key)); }

int ReadoutsTop() { return ReadoutY(Rows[0].Key); }

// With Volume last this is 115 + 15 = 130, and it follows by itself when a row is appended.
int ReadoutsBottom() { return ReadoutY(std::end(Rows)[-1].Key) + ReadoutSpacing; }

QString ReadoutNumber(const TReadoutRow& Row, const TMainForm& Form) {
    if (!IsGiven(Row, Form)) {
        // Returns before Value is called, so a quantity the state does not give is never read.
        return QStringLiteral("—");
    }
    const Extended Value = Row.Value(Form);
    // WholeNumber is -1, no usable count of decimals, so it must be caught before FormatFixed. The
    // cast drops the fraction: 59.9 is shown as 59.
    return QString::fromStdString(Row.Digits == WholeNumber
                                      ? FormatInt(static_cast<std::int64_t>(Value))
                                      : FormatFixed(Value, Row.Digits, LocalDecimalPoint()));
}

QString ReadoutLine(const TReadoutRow& Row, const TMainForm& Form) {
    // The context must be the one the caption was marked with in the table, or the lookup falls
    // back to the source text.
    return QCoreApplication::translate("TMainForm", Row.Caption) + ReadoutNumber(Row, Form);
}

QString ReadoutQuantity(const TReadoutRow& Row, const TMainForm& Form) {
    QString Text = ReadoutNumber(Row, Form);
    // A dash has no unit.
    if (Row.SpokenUnit != nullptr && IsGiven(Row, Form)) {
        Text += QLatin1Char(' ') + QCoreApplication::translate("TReadoutAccess", Row.SpokenUnit);
    }
    return Text;
}

QString ReadoutSpoken(const TReadoutRow& Row, const TMainForm& Form) {
    if (Row.Spoken == nullptr) {
        // Only the frame rate has no phrase; the empty text lets a caller leave it out.
        return QString();
    }
    // A single arg call, so a percent sign inside the inserted quantity is not taken for another
    // placeholder. Amount on the bench becomes «количество газа —».
    return QCoreApplication::translate("TReadoutAccess", Row.Spoken)
        .arg(ReadoutQuantity(Row, Form));
}
