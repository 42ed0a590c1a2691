#pragma once

// The journal's columns, each declared once: its CSV name, its title with the unit, where a row
// keeps its value, the digits shown, whether a row gives it, and what the windows do with it.
// The journal's writer and reader, carb-engine-cli cycles and ledger, the usage text, the
// journal window's table, plot, copy and page all read this table; adding a column is adding
// its row here (and the title's translation and its line in the help and the manual).

#include "analysis/CycleJournal.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

// Where a column's value lives in a row; the type says how it is written and read: a whole
// number, a real in CsvReal's digits, true/false, a model's or a gas's name. The note is the
// journal window's own (TJournalEntry), not the row's.
struct TJournalNote {};
using TJournalField =
    std::variant<TJournalNote, std::uint64_t& (*)(TCycleJournalRow&),
                 std::int32_t& (*)(TCycleJournalRow&), Extended& (*)(TCycleJournalRow&),
                 bool& (*)(TCycleJournalRow&), TEngineOptions& (*)(TCycleJournalRow&),
                 TGas& (*)(TCycleJournalRow&)>;

// The unit a title gives, from the row's own (SI units and fractions).
enum class TJournalUnit {
    Same,               // as kept
    Percent,            // fractions × 100
    Millisecond,        // seconds
    Atmosphere,         // pascals, in the model's atmosphere as the readouts
    Kilo,               // thousands (watts in kilowatts)
    Bar,                // pascals in bars
    StandardAtmosphere, // pascals in 101 325 Pa, the test bench's atmosphere
};

struct TJournalColumn {
    const char* Name;  // in the CSV header
    const char* Title; // the window's header with its unit, in Russian (TJournalWindow's texts)
    TJournalField Field;
    TJournalUnit Unit = TJournalUnit::Same;
    int Digits = 0; // after the decimal separator, in the table and on the page
    // A figure of the energy balance, as ledger writes it; its rule says whether it is given.
    std::optional<TBalanceFigure> Figure = std::nullopt;
    // Whether a row gives the column (beyond Figure's rule); none: always.
    bool (*Given)(const TCycleJournalRow&) = nullptr;
    // Sets the row's marks Given reads, once its field was read (present or empty).
    void (*Give)(TCycleJournalRow&, bool Given) = nullptr;
    bool Plotted = false;    // offered on the journal plot's axes
    bool Efficiency = false; // an efficiency: across the compression ratio it has the Otto curve
    int PageShare = 0;       // thousandths of a printed page's width; 0: not on the page
    // A test bench cycle's figure: only a bench row gives it, and a journal's file has the
    // column only once it holds a bench row (the other models' files stay as they were).
    bool Bench = false;
};

// Every column, in the file's order: the other models' columns, the note, then the bench's
// (a file with them writes them before its note).
std::span<const TJournalColumn> JournalColumnTable();
// A column's position by its CSV name; -1 when there is none.
int JournalColumnIndex(std::string_view Name);

// Numbers and words (the note is neither).
bool IsNumber(const TJournalColumn& Column);

// The columns a row read from a file does not give beyond their own rules, a bit each: the file
// lacks the column, or the row's field is empty. A journal's own rows have none.
using TJournalAbsent = std::uint64_t;

// Whether Row gives the column: not where Absent says so, nor where the column's rule says the
// cycle gives none.
bool JournalGiven(const TCycleJournalRow& Row, int Column, TJournalAbsent Absent = 0);
// The column's field of Row as the CSV writes it: empty when the row does not give it. Not for
// the note.
std::string JournalField(const TCycleJournalRow& Row, int Column, TJournalAbsent Absent = 0);
// Reads a field JournalField wrote into Row; an empty field marks the column in Absent. False
// when the text is not such a field.
bool ReadJournalField(std::string_view Text, int Column, TCycleJournalRow& Row,
                      TJournalAbsent& Absent);
// After every field of a row was read: the balance's marks from the figures the row gives.
void SettleJournalRow(TCycleJournalRow& Row, TJournalAbsent Absent);
// A numeric column in the unit of its title; none where the row does not give it.
std::optional<double> JournalValue(const TCycleJournalRow& Row, int Column,
                                   TJournalAbsent Absent = 0);

// The names of the columns carb-engine-cli cycles writes (all but the note and the bench's),
// and those of the balance's figures (ledger's columns from heat_added on), joined by commas.
std::string JournalCsvNames();
// The names of the bench's columns, joined by commas.
std::string JournalBenchNames();
std::string JournalFigureNames();
// The balance's figures as ledger writes them, joined by commas.
std::string JournalFigureFields(const TEnergyBalance& Balance);
