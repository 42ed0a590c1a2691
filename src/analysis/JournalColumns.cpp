/*
 * Ties the journal's columns to the fields of a row and writes, reads and plots rows through that
 * one table. A column number is an index into Table and also the position of its bit in
 * TJournalAbsent. Writing asks JournalGiven first, then visits the column's accessor, whose return
 * type picks the text form; reading stores through the same accessor. A row read field by field
 * needs SettleJournalRow at the end, because the balance figures are given or withheld by marks
 * that no column carries.
 */
#include "analysis/JournalColumns.h"

#include "analysis/TraceCsv.h"
#include "analysis/Units.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

// Marks a title for the translation tools, which read this file with the windows' sources; the
// windows translate it when they show it. This file knows nothing of Qt.
#define QT_TRANSLATE_NOOP(Context, Text) Text
// Where a row keeps a column's value.
#define JOURNAL_FIELD(Type, Member) +[](TCycleJournalRow& R) -> Type& { return R.Member; }

namespace {

using enum TJournalUnit;
using F = TBalanceFigure;

// A negative speed stands for no speed, so 0 is a real value and is written out.
bool SpeedGiven(const TCycleJournalRow& R) { return R.Speed >= 0; }
// Runs before the field is parsed: an empty field stores the -1 that SpeedGiven tests, a present
// one leaves the old value for the parser to overwrite.
void SpeedGive(TCycleJournalRow& R, bool Given) { R.Speed = Given ? R.Speed : -1; }
bool ExhaustGiven(const TCycleJournalRow& R) { return R.ReachedExhaust; }
// The flag has no column of its own, so a row read back gets it from whether the exhaust
// temperature field had text.
void ExhaustGive(TCycleJournalRow& R, bool Given) { R.ReachedExhaust = Given; }
// Has no matching Give function: a bench field with text marks the row through the Make call in
// BENCH_FIELD, and an empty one returns before the accessor runs.
bool BenchGiven(const TCycleJournalRow& R) { return R.Bench.Given(); }
// A burn fraction the cycle never reached is not a number.
#define BURN_GIVEN(Member)                                                                         \
    +[](const TCycleJournalRow& R) { return R.Bench.Given() && !std::isnan(R.Bench->Member); }
// Where a bench row keeps a figure; reading one makes the row a bench cycle's.
#define BENCH_FIELD(Member) +[](TCycleJournalRow& R) -> Extended& { return R.Bench.Make().Member; }
// A bench column: its name, title, member of TJournalBench, unit, digits, rule and whether it
// is an efficiency.
#define BENCH_COLUMN(N, T, Member, U, D, G, E)                                                     \
    TJournalColumn {                                                                               \
        .Name = N, .Title = T, .Field = BENCH_FIELD(Member), .Unit = U, .Digits = D, .Given = G,   \
        .Plotted = true, .Efficiency = E, .Bench = true                                            \
    }
// The common case, given on any bench row and not an efficiency; the burn angles and the two
// efficiencies spell out BENCH_COLUMN instead.
#define BENCH(N, T, Member, U, D) BENCH_COLUMN(N, T, Member, U, D, BenchGiven, false)

// clang-format off
constexpr std::array Table = {
    TJournalColumn{.Name = "cycle", .Title = QT_TRANSLATE_NOOP("TJournalWindow", "Цикл"),
        .Field = JOURNAL_FIELD(std::uint64_t, Number), .Plotted = true, .PageShare = 48},
    TJournalColumn{.Name = "model", .Title = QT_TRANSLATE_NOOP("TJournalWindow", "Модель"),
        .Field = JOURNAL_FIELD(TEngineOptions, Options), .PageShare = 80},
    TJournalColumn{.Name = "gas", .Title = QT_TRANSLATE_NOOP("TJournalWindow", "Рабочее тело"),
        .Field = JOURNAL_FIELD(TGas, Options.Gas), .PageShare = 116},
    TJournalColumn{.Name = "compression", .Title = QT_TRANSLATE_NOOP("TJournalWindow", "Степень сжатия ε"),
        .Field = JOURNAL_FIELD(Extended, Compression), .Digits = 1, .Plotted = true,
        .PageShare = 82},
    TJournalColumn{.Name = "advance", .Title = QT_TRANSLATE_NOOP("TJournalWindow", "Опережение «Д», %"),
        .Field = JOURNAL_FIELD(Extended, Advance), .Unit = Percent, .Digits = 1, .Plotted = true,
        .PageShare = 82},
    TJournalColumn{.Name = "throttle", .Title = QT_TRANSLATE_NOOP("TJournalWindow", "Акселератор «Г», %"),
        .Field = JOURNAL_FIELD(Extended, Throttle), .Unit = Percent, .Digits = 1,
        .Plotted = true, .PageShare = 82},
    TJournalColumn{.Name = "speed", .Title = QT_TRANSLATE_NOOP("TJournalWindow", "Скорость «С», шаг/кадр"),
        .Field = JOURNAL_FIELD(std::int32_t, Speed), .Given = SpeedGiven, .Give = SpeedGive, .Plotted = true},
    TJournalColumn{.Name = "detonated", .Title = QT_TRANSLATE_NOOP("TJournalWindow", "Detonate"),
        .Field = JOURNAL_FIELD(bool, Detonated)},
    TJournalColumn{.Name = "changed", .Title = QT_TRANSLATE_NOOP("TJournalWindow", "Менялись настройки"),
        .Field = JOURNAL_FIELD(bool, Changed)},
    TJournalColumn{.Name = "steps", .Title = QT_TRANSLATE_NOOP("TJournalWindow", "Шагов"),
        .Field = JOURNAL_FIELD(std::int32_t, Steps), .Plotted = true},
    TJournalColumn{.Name = "period", .Title = QT_TRANSLATE_NOOP("TJournalWindow", "Период, мс"),
        .Field = JOURNAL_FIELD(Extended, Period), .Unit = Millisecond, .Digits = 3,
        .Plotted = true},
    TJournalColumn{.Name = "heat_added",
        .Title = QT_TRANSLATE_NOOP("TJournalWindow", "Подведённая теплота, Дж"),
        .Field = JOURNAL_FIELD(Extended, Balance.HeatAdded), .Digits = 3,
        .Figure = F::HeatAdded, .Plotted = true},
    TJournalColumn{.Name = "compression_work",
        .Title = QT_TRANSLATE_NOOP("TJournalWindow", "Работа сжатия, Дж"),
        .Field = JOURNAL_FIELD(Extended, Balance.CompressionWork), .Digits = 3,
        .Figure = F::CompressionWork, .Plotted = true},
    TJournalColumn{.Name = "expansion_work",
        .Title = QT_TRANSLATE_NOOP("TJournalWindow", "Работа расширения, Дж"),
        .Field = JOURNAL_FIELD(Extended, Balance.ExpansionWork), .Digits = 3,
        .Figure = F::ExpansionWork, .Plotted = true},
    TJournalColumn{.Name = "net_work", .Title = QT_TRANSLATE_NOOP("TJournalWindow", "Работа тактов, Дж"),
        .Field = JOURNAL_FIELD(Extended, Balance.NetWork), .Digits = 3, .Figure = F::NetWork,
        .Plotted = true},
    TJournalColumn{.Name = "pv_work",
        .Title = QT_TRANSLATE_NOOP("TJournalWindow", "Работа за цикл Σp·ΔV, Дж"),
        .Field = JOURNAL_FIELD(Extended, Balance.PvWork), .Digits = 3, .Figure = F::PvWork,
        .Plotted = true},
    TJournalColumn{.Name = "pumping_work",
        .Title = QT_TRANSLATE_NOOP("TJournalWindow", "Насосная работа, Дж"),
        .Field = JOURNAL_FIELD(Extended, Balance.PumpingWork), .Digits = 3,
        .Figure = F::PumpingWork, .Plotted = true},
    TJournalColumn{.Name = "efficiency", .Title = QT_TRANSLATE_NOOP("TJournalWindow", "КПД модели, %"),
        .Field = JOURNAL_FIELD(Extended, Balance.Efficiency), .Unit = Percent, .Digits = 2,
        .Figure = F::Efficiency, .Plotted = true, .Efficiency = true, .PageShare = 82},
    TJournalColumn{.Name = "thermal_efficiency",
        .Title = QT_TRANSLATE_NOOP("TJournalWindow", "КПД по тактам, %"),
        .Field = JOURNAL_FIELD(Extended, Balance.ThermalEfficiency), .Unit = Percent,
        .Digits = 2, .Figure = F::ThermalEfficiency, .Plotted = true, .Efficiency = true,
        .PageShare = 82},
    TJournalColumn{.Name = "loop_efficiency",
        .Title = QT_TRANSLATE_NOOP("TJournalWindow", "Индикаторный КПД, %"),
        .Field = JOURNAL_FIELD(Extended, Balance.LoopEfficiency), .Unit = Percent, .Digits = 2,
        .Figure = F::LoopEfficiency, .Plotted = true, .Efficiency = true},
    TJournalColumn{.Name = "ideal_efficiency",
        .Title = QT_TRANSLATE_NOOP("TJournalWindow", "КПД цикла Отто, %"),
        .Field = JOURNAL_FIELD(Extended, Balance.IdealEfficiency), .Unit = Percent,
        .Digits = 2, .Figure = F::IdealEfficiency, .Plotted = true, .Efficiency = true,
        .PageShare = 82},
    TJournalColumn{.Name = "peak_temperature",
        .Title = QT_TRANSLATE_NOOP("TJournalWindow", "Наибольшая температура, К"),
        .Field = JOURNAL_FIELD(Extended, PeakTemperature), .Plotted = true, .PageShare = 82},
    TJournalColumn{.Name = "peak_pressure",
        .Title = QT_TRANSLATE_NOOP("TJournalWindow", "Наибольшее давление, атм"),
        .Field = JOURNAL_FIELD(Extended, PeakPressure), .Unit = Atmosphere, .Digits = 2,
        .Plotted = true, .PageShare = 82},
    TJournalColumn{.Name = "exhaust_temperature",
        .Title = QT_TRANSLATE_NOOP("TJournalWindow", "Температура выпуска, К"),
        .Field = JOURNAL_FIELD(Extended, ExhaustTemperature), .Given = ExhaustGiven, .Give = ExhaustGive,
        .Plotted = true},
    TJournalColumn{.Name = "note", .Title = QT_TRANSLATE_NOOP("TJournalWindow", "Заметка"),
        .Field = TJournalNote{}, .PageShare = 100},
    BENCH_COLUMN("indicated_efficiency", QT_TRANSLATE_NOOP("TJournalWindow", "Индикаторный КПД стенда, %"),
        IndicatedEfficiency, Percent, 2, BenchGiven, true),
    BENCH_COLUMN("brake_efficiency", QT_TRANSLATE_NOOP("TJournalWindow", "Эффективный КПД, %"),
        BrakeEfficiency, Percent, 2, BenchGiven, true),
    BENCH("wall_heat", QT_TRANSLATE_NOOP("TJournalWindow", "Теплота в стенки, Дж"), WallHeat, Same, 3),
    BENCH("friction_work", QT_TRANSLATE_NOOP("TJournalWindow", "Работа трения, Дж"), FrictionWork, Same, 3),
    BENCH("brake_work", QT_TRANSLATE_NOOP("TJournalWindow", "Работа на тормозе, Дж"), BrakeWork, Same, 3),
    BENCH("torque", QT_TRANSLATE_NOOP("TJournalWindow", "Крутящий момент, Н·м"), Torque, Same, 2),
    BENCH("power", QT_TRANSLATE_NOOP("TJournalWindow", "Мощность, кВт"), Power, Kilo, 2),
    BENCH("bsfc", QT_TRANSLATE_NOOP("TJournalWindow", "Удельный расход топлива, г/(кВт·ч)"), Bsfc, Same, 1),
    BENCH("imep", QT_TRANSLATE_NOOP("TJournalWindow", "Среднее индикаторное давление, бар"), Imep, Bar, 2),
    BENCH("bmep", QT_TRANSLATE_NOOP("TJournalWindow", "Среднее эффективное давление, бар"), Bmep, Bar, 2),
    BENCH("fmep", QT_TRANSLATE_NOOP("TJournalWindow", "Давление трения, бар"), Fmep, Bar, 2),
    BENCH("pmep", QT_TRANSLATE_NOOP("TJournalWindow", "Давление насосных потерь, бар"), Pmep, Bar, 2),
    BENCH_COLUMN("ca10", QT_TRANSLATE_NOOP("TJournalWindow", "Сгорело 10 %, ° после ВМТ"), Ca10, Same, 1,
        BURN_GIVEN(Ca10), false),
    BENCH_COLUMN("ca50", QT_TRANSLATE_NOOP("TJournalWindow", "Сгорело 50 %, ° после ВМТ"), Ca50, Same, 1,
        BURN_GIVEN(Ca50), false),
    BENCH_COLUMN("ca90", QT_TRANSLATE_NOOP("TJournalWindow", "Сгорело 90 %, ° после ВМТ"), Ca90, Same, 1,
        BURN_GIVEN(Ca90), false),
    BENCH("rpm", QT_TRANSLATE_NOOP("TJournalWindow", "Частота вращения, об/мин"), Rpm, Same, 0),
    BENCH("burn_duration", QT_TRANSLATE_NOOP("TJournalWindow", "Длительность сгорания, °"),
        BurnDuration, Same, 0),
    BENCH("spark_advance", QT_TRANSLATE_NOOP("TJournalWindow", "Опережение зажигания, ° до ВМТ"),
        SparkAdvance, Same, 1),
    BENCH("intake_pressure", QT_TRANSLATE_NOOP("TJournalWindow", "Давление на впуске, атм"),
        IntakePressure, StandardAtmosphere, 2),
};
// clang-format on

static_assert(Table.size() <= 64, "TJournalAbsent has a bit per column");

// The one is 64 bits wide because the table has more than 32 columns and shifting a plain int that
// far is undefined. Column must be a valid index; the -1 of JournalColumnIndex must not get here.
std::uint64_t Bit(int Column) { return std::uint64_t{1} << Column; }

double D(Extended Value) { return static_cast<double>(Value); }

// Converts a value from the row's own unit to the one in the column's title, for numbers only; the
// CSV text keeps the row's unit. An efficiency of 0.25 becomes 25 in Percent, and 250000 Pa
// becomes 2.5 in Bar.
double InUnit(TJournalUnit Unit, double Value) {
    switch (Unit) {
    case Same:
        return Value;
    case Percent:
        return 100 * Value;
    case Millisecond:
        return D(Units::SecondToMillisecond) * Value;
    case Atmosphere:
        // Divides by the model's own atmosphere, which is kept apart from the 101325 Pa of
        // StandardAtmosphere below; the peak pressure uses this one, the bench's intake pressure
        // the other.
        return Value / D(Units::ModelAtmosphere);
    case Kilo:
        return Value / 1000;
    case Bar:
        return Value / 1e5;
    case StandardAtmosphere:
        return Value / 101325;
    }
    // Reached only by a value outside the enumerators; it gives the function a result on that path
    // too.
    return Value;
}

// Takes the text only if the number fills it: "12" passes, "12a" fails although Value already
// holds 12. Leading spaces and a plus sign fail as well, and a number too large for T fails with
// Value unchanged.
template <typename T> bool ReadWhole(std::string_view Text, T& Value) {
    const char* End = Text.data() + Text.size();
    const auto Result = std::from_chars(Text.data(), End, Value);
    return Result.ec == std::errc() && Result.ptr == End;
}

// A field copied to end with a NUL, on the stack where it fits: a journal of a million rows
// reads 17 million of them.
bool ReadReal(std::string_view Text, Extended& Value) {
    // Zero filled, so whatever is copied in is already followed by a NUL.
    std::array<char, 64> Short{};
    std::string Long;
    const char* Start = Short.data();
    // Strictly less keeps one place for the NUL: 63 characters still fit on the stack, 64 go to
    // the string.
    if (Text.size() < Short.size()) {
        std::copy(Text.begin(), Text.end(), Short.begin());
    } else {
        Long.assign(Text);
        Start = Long.c_str();
    }
    char* End = nullptr;
    Value = ReadCReal(Start, &End);
    // The parser must stop exactly at the end of the field, so leftover characters or a NUL inside
    // the text make it fail. Value has been assigned by then, so a caller must not use it after
    // false.
    return End == Start + Text.size();
}

// Keeps table order, which is what lets a header line up with fields written by another walk over
// the same table. The comma is added only once Names holds something, so there is none at the
// front.
std::string JoinNames(bool (*Chosen)(const TJournalColumn&)) {
    std::string Names;
    for (const TJournalColumn& C : Table) {
        if (Chosen(C)) {
            Names += Names.empty() ? "" : ",";
            Names += C.Name;
        }
    }
    return Names;
}

// The note is told by the type its accessor slot holds, not by its name, so renaming the column
// would not change this.
bool InCycles(const TJournalColumn& C) {
    return !std::holds_alternative<TJournalNote>(C.Field) && !C.Bench;
}
bool OfBench(const TJournalColumn& C) { return C.Bench; }

// A bench row's model: "bench", or "bench-" and the parts that are off joined by "+".
bool ParseBenchName(std::string_view Text, TBenchOptions& Options) {
    // Starts from the defaults so that parts switched off by an earlier text do not linger. On
    // failure the parts parsed before the unknown one stay switched off in Options.
    Options = TBenchOptions{};
    if (Text == "bench") {
        return true;
    }
    if (!Text.starts_with("bench-")) {
        return false;
    }
    // 6 is the length of "bench-". With nothing after the dash the loop does not run and the
    // defaults stand.
    Text.remove_prefix(6);
    while (!Text.empty()) {
        // find gives npos when no plus is left; the minimum turns that into the rest of the text.
        // For "x+y" Plus is 1 and "x" is looked up, then "y" remains and Plus is 1 again, now its
        // whole length.
        const std::size_t Plus = std::min(Text.find('+'), Text.size());
        const auto Switch = FindBenchSwitch(std::string(Text.substr(0, Plus)));
        if (!Switch) {
            return false;
        }
        // Field is a pointer to a member of TBenchOptions, so one line can clear whichever switch
        // the name selected.
        Options.*Switch->Field = false;
        // Drops the part and its plus. The last part has no plus, and removing more than the text
        // holds would be undefined, hence the minimum.
        Text.remove_prefix(std::min(Plus + 1, Text.size()));
    }
    return true;
}
bool IsFigure(const TJournalColumn& C) { return C.Figure.has_value(); }

} // namespace

// The table is a constant with static storage, so the span stays valid for the whole run.
std::span<const TJournalColumn> JournalColumnTable() { return Table; }

// Compares the characters exactly, case included. Check for -1 before passing the result on: the
// functions below index Table without a range check.
int JournalColumnIndex(std::string_view Name) {
    for (std::size_t C = 0; C < Table.size(); ++C) {
        if (Name == Table[C].Name) {
            return static_cast<int>(C);
        }
    }
    return -1;
}

// Decides by the accessor's type alone, so the flags, the model and the gas are not numbers, and
// neither is the note. JournalValue relies on this to turn them away.
bool IsNumber(const TJournalColumn& Column) {
    return std::holds_alternative<std::uint64_t& (*)(TCycleJournalRow&)>(Column.Field) ||
           std::holds_alternative<std::int32_t& (*)(TCycleJournalRow&)>(Column.Field) ||
           std::holds_alternative<Extended& (*)(TCycleJournalRow&)>(Column.Field);
}

// Three tests, each able to refuse: the Absent bit, the balance's rule for a figure, then the
// column's own Given. A column without a figure or a Given function is refused only by its bit.
bool JournalGiven(const TCycleJournalRow& Row, int Column, TJournalAbsent Absent) {
    const TJournalColumn& C = Table[static_cast<std::size_t>(Column)];
    if ((Absent & Bit(Column)) != 0) {
        return false;
    }
    // GivenFigures is indexed by the enumerator's value, so its entries must stay in the order of
    // TBalanceFigure.
    if (C.Figure && !GivenFigures(Row.Balance)[static_cast<std::size_t>(*C.Figure)].Given) {
        return false;
    }
    return C.Given == nullptr || C.Given(Row);
}

std::string JournalField(const TCycleJournalRow& Row, int Column, TJournalAbsent Absent) {
    // Has to come before the accessor is called: a bench accessor calls Make on the row, and
    // BenchGiven lets only rows that already have a bench get that far. Without the test, writing
    // a plain row could turn it into a bench row.
    if (!JournalGiven(Row, Column, Absent)) {
        return {};
    }
    // The accessors hand out the row's own fields; only read here.
    auto& R = const_cast<TCycleJournalRow&>(Row);
    // The visitor is instantiated once per accessor type, and the type of the field picks the
    // branch at compile time. A new field type needs its own branch here and in ReadJournalField,
    // or it falls into the whole number case.
    return std::visit(
        [&R](auto Where) -> std::string {
            if constexpr (std::is_same_v<decltype(Where), TJournalNote>) {
                return {};
            } else {
                const auto& Value = Where(R);
                using T = std::decay_t<decltype(Value)>;
                if constexpr (std::is_same_v<T, Extended>) {
                    // Written in the row's own unit, so an efficiency appears as a fraction here
                    // although the column's title says percent.
                    return CsvReal(Value);
                } else if constexpr (std::is_same_v<T, bool>) {
                    return Value ? "true" : "false";
                } else if constexpr (std::is_same_v<T, TEngineOptions>) {
                    // A bench row is named by the bench's options, not by the row's engine
                    // options; ReadJournalField uses the leading "bench" to tell the two apart.
                    return R.Bench.Given() ? BenchModelName(R.Bench->Options) : ModelName(Value);
                } else if constexpr (std::is_same_v<T, TGas>) {
                    // The bench's mixture, as carb-engine-cli names it.
                    const bool Fuel = R.Bench.Given() && R.Bench->Options.RealGas;
                    return Fuel ? "fuel-air" : GasName(Value);
                } else {
                    // Only the two integer types get here, the cycle number and the signed counts.
                    return std::to_string(Value);
                }
            }
        },
        Table[static_cast<std::size_t>(Column)].Field);
}

bool ReadJournalField(std::string_view Text, int Column, TCycleJournalRow& Row,
                      TJournalAbsent& Absent) {
    // Comes before the check for empty text, so that an absent field also updates the row's marks.
    // It also has to precede the parsing, which then overwrites what Give left.
    if (const auto Give = Table[static_cast<std::size_t>(Column)].Give) {
        Give(Row, !Text.empty());
    }
    // An empty field is valid input: it sets the bit and leaves the stored value alone, apart from
    // what Give changed.
    if (Text.empty()) {
        Absent |= Bit(Column);
        return true;
    }
    // Clears a bit left from before, so Absent can start with all columns marked and lose those
    // the file supplies.
    Absent &= ~Bit(Column);
    return std::visit(
        [&](auto Where) -> bool {
            if constexpr (std::is_same_v<decltype(Where), TJournalNote>) {
                // The note lives outside the row, so there is nowhere to store its text; a caller
                // has to handle that column itself.
                return false;
            } else {
                auto& Value = Where(Row);
                using T = std::decay_t<decltype(Value)>;
                if constexpr (std::is_same_v<T, Extended>) {
                    return ReadReal(Text, Value);
                } else if constexpr (std::is_same_v<T, bool>) {
                    // Accepts exactly the two words JournalField writes. Other text stores false
                    // and also returns false.
                    Value = Text == "true";
                    return Value || Text == "false";
                } else if constexpr (std::is_same_v<T, TEngineOptions>) {
                    // The model's switches; the gas column reads the gas.
                    if (!Text.starts_with("bench")) {
                        // An ordinary model drops the bench part, so a row object used again does
                        // not keep the previous row's. The model should therefore be read before
                        // the bench's figures, as in the table's order.
                        Row.Bench.Reset();
                        return ParseModel(std::string(Text), Value);
                    }
                    // Make turns the row into a bench row even if the rest of the name then proves
                    // unknown and the call returns false.
                    return ParseBenchName(Text, Row.Bench.Make().Options);
                } else if constexpr (std::is_same_v<T, TGas>) {
                    // "fuel-air" is a bench mixture rather than a TGas, so the row stores air. It
                    // is written as "fuel-air" again only if the bench options, which come from
                    // the model field, have RealGas set.
                    return ParseGas(Text == "fuel-air" ? "air" : std::string(Text), Value);
                } else {
                    return ReadWhole(Text, Value);
                }
            }
        },
        Table[static_cast<std::size_t>(Column)].Field);
}

// The balance gives a figure as ledger does: any figure makes it complete, the compression
// work its compression, a share of the heat its heat.
void SettleJournalRow(TCycleJournalRow& Row, TJournalAbsent Absent) {
    // JournalGiven passes this balance to GivenFigures, so asking about a figure column before
    // this step would use marks that the file's fields have not set.
    TEnergyBalance& B = Row.Balance;
    // Cleared first, so that the result depends only on this row's figures and not on what the
    // balance held before.
    B.Complete = B.HasCompression = B.HasHeat = false;
    for (std::size_t C = 0; C < Table.size(); ++C) {
        // Goes by the Absent bits alone; they must already cover the columns the file lacks, or
        // those would count as given.
        if (!Table[C].Figure || (Absent & Bit(static_cast<int>(C))) != 0) {
            continue;
        }
        B.Complete = true;
        // The marks only accumulate. A row with just net_work becomes complete without compression
        // or heat; adding compression_work sets HasCompression, and adding thermal_efficiency or
        // loop_efficiency sets HasHeat. Heat_added by itself does not set HasHeat.
        B.HasCompression = B.HasCompression || *Table[C].Figure == F::CompressionWork;
        B.HasHeat = B.HasHeat || *Table[C].Figure == F::ThermalEfficiency ||
                    *Table[C].Figure == F::LoopEfficiency;
    }
}

// Gives an empty optional rather than 0 for words and for values not given, so a plot can tell a
// gap from a true zero. As in JournalField, the check has to precede the accessor because of Make.
std::optional<double> JournalValue(const TCycleJournalRow& Row, int Column, TJournalAbsent Absent) {
    const TJournalColumn& C = Table[static_cast<std::size_t>(Column)];
    if (!IsNumber(C) || !JournalGiven(Row, Column, Absent)) {
        return std::nullopt;
    }
    auto& R = const_cast<TCycleJournalRow&>(Row); // read only, as in JournalField
    return std::visit(
        [&](auto Where) -> double {
            if constexpr (std::is_same_v<decltype(Where), Extended& (*)(TCycleJournalRow&)>) {
                // The value is narrowed to double before the unit is applied, so this result is
                // for display; the CSV text is made from the Extended value.
                return InUnit(C.Unit, D(Where(R)));
            } else if constexpr (std::is_same_v<decltype(Where),
                                                std::uint64_t& (*)(TCycleJournalRow&)> ||
                                 std::is_same_v<decltype(Where),
                                                std::int32_t& (*)(TCycleJournalRow&)>) {
                // Whole numbers take no unit conversion, whatever the column's Unit says. Above
                // 2^53 a cycle number may be rounded.
                return static_cast<double>(Where(R));
            } else {
                // Not reached at run time, since IsNumber has refused these types; std::visit
                // still needs a double from the visitor for every alternative.
                return 0;
            }
        },
        C.Field);
}

std::string JournalCsvNames() { return JoinNames(InCycles); }

std::string JournalBenchNames() { return JoinNames(OfBench); }

// Walks the table in the same order as JournalFigureFields and picks the same columns, so names
// and fields match one to one.
std::string JournalFigureNames() { return JoinNames(IsFigure); }

// Borrows JournalField by placing the balance in an otherwise default row. That works because the
// figure columns have no Given function of their own and read nothing outside Balance.
std::string JournalFigureFields(const TEnergyBalance& Balance) {
    TCycleJournalRow Row;
    Row.Balance = Balance;
    std::string Fields;
    // A flag rather than a test for empty Fields, because the first figure may itself be empty. If
    // it is not given and the second is, the text must begin with a comma, or the remaining fields
    // would shift one column to the left.
    bool First = true;
    for (std::size_t C = 0; C < Table.size(); ++C) {
        if (Table[C].Figure) {
            Fields += First ? "" : ",";
            Fields += JournalField(Row, static_cast<int>(C));
            First = false;
        }
    }
    return Fields;
}
