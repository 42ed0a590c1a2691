#pragma once

// The journal window's entries, held compactly: a journal of a million rows read from its file
// keeps, for each, only where its line is in that file (one word) and its note where it has
// one; the entry is read and parsed again when it is asked for. The rows made in this run are
// held whole. The file is read through the handle it was opened with, so its rows stay readable
// when it is moved, deleted or rewritten meanwhile.

#include "ui/journal/JournalFile.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace JournalFile {

// A journal's file as it was opened: its handle, kept open, and its columns.
class TSource {
public:
    TSource(int Handle, TLayout Layout);
    ~TSource();
    TSource(const TSource&) = delete;
    TSource& operator=(const TSource&) = delete;

    const TLayout& Layout() const { return FLayout; }
    // Hands the handle over (this source no longer closes it).
    int Release() { return std::exchange(FHandle, -1); }
    // The line that starts at Offset, without its end (CR LF or LF); false when it cannot be
    // read. Safe from several threads at once.
    bool ReadLine(std::uint64_t Offset, std::string& Line) const;
    // Reads Length bytes at Offset into Bytes (fewer at the file's end).
    bool ReadBytes(std::uint64_t Offset, std::size_t Length, std::string& Bytes) const;

private:
    int FHandle;
    TLayout FLayout;
};

} // namespace JournalFile

class TJournalEntries {
public:
    TJournalEntries() = default;
    // Entries held whole (tests and benchmarks make journals so).
    TJournalEntries(std::vector<TJournalEntry> Entries); // NOLINT(google-explicit-constructor)

    std::size_t size() const { return FSlots.size(); }
    bool empty() const { return FSlots.empty(); }
    // The entry, read from its file where it was not made in this run.
    TJournalEntry operator[](std::size_t Index) const;
    TJournalEntry front() const { return (*this)[0]; }
    TJournalEntry back() const { return (*this)[size() - 1]; }
    // What the views ask of every row, answered without reading it.
    bool IsSeparator(std::size_t Index) const;
    QString Note(std::size_t Index) const;
    bool Marked(std::size_t Index) const { return !IsSeparator(Index) && !Note(Index).isEmpty(); }
    // The rows with a note, in order.
    std::vector<std::size_t> MarkedRows() const;

    void push_back(TJournalEntry Entry);
    void SetNote(std::size_t Index, const QString& Note);
    // Drops the entries at the positions Chosen.
    void Remove(const std::set<int>& Chosen);
    void clear();
    // Puts Later after these entries, Earlier (a file's rows) before them. The rows of a file
    // all come from one (the first given).
    void Append(TJournalEntries&& Later);
    void Prepend(TJournalEntries&& Earlier);
    std::vector<TJournalEntry> All() const;
    // Every entry's line in Layout followed by LineEnd, the separators' only when Separators.
    std::string Text(const JournalFile::TLayout& Layout, std::string_view LineEnd,
                     bool Separators = true) const;

    // A file's row: its line starts at Offset in Source; Note is its note, Separator says the
    // line is a separator.
    void AddFileRow(const std::shared_ptr<const JournalFile::TSource>& Source, std::uint64_t Offset,
                    bool Separator, QString Note);
    // Reads every entry from now on from Source, its line at Offsets (one for each entry, in
    // order): the file just written with them. The entries stay what they were.
    void Rebase(const std::shared_ptr<const JournalFile::TSource>& Source,
                const std::vector<std::uint64_t>& Offsets);
    // The bytes held for the entries (what a row costs, for the benchmark).
    std::size_t HeldBytes() const;

    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = TJournalEntry;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = TJournalEntry;
        const_iterator(const TJournalEntries& Of, std::size_t At)
            : FOf(&Of)
            , FAt(At) {}
        TJournalEntry operator*() const { return (*FOf)[FAt]; }
        const_iterator& operator++() {
            ++FAt;
            return *this;
        }
        bool operator==(const const_iterator& Other) const { return FAt == Other.FAt; }

    private:
        const TJournalEntries* FOf;
        std::size_t FAt;
    };
    const_iterator begin() const { return {*this, 0}; }
    const_iterator end() const { return {*this, size()}; }

private:
    // An entry is one word: the top bit says it is held whole (the rest is its place in FHeld);
    // otherwise the next says it is a separator and the rest is its line's offset in FSource.
    static constexpr std::uint64_t HeldBit = std::uint64_t{1} << 63;
    static constexpr std::uint64_t SeparatorBit = std::uint64_t{1} << 62;
    static constexpr std::uint64_t OffsetMask = SeparatorBit - 1;
    std::vector<std::uint64_t> FSlots;
    std::vector<TJournalEntry> FHeld;
    std::map<std::size_t, QString> FNotes; // the notes of the file's rows, by position
    std::shared_ptr<const JournalFile::TSource> FSource;

    // The last entries read, so that a screenful of cells parses each row once.
    struct TCached {
        std::size_t Index = static_cast<std::size_t>(-1);
        TJournalEntry Entry;
    };
    mutable std::array<TCached, 64> FCache;
    void Forget() const;
    // The entry, read again past the cache (safe from several threads at once).
    TJournalEntry Uncached(std::size_t Index) const;
    TJournalEntry Read(std::uint64_t Slot) const;
};

namespace JournalFile {

// What opening a journal's file found beyond its form: the file, kept open for its rows to be
// read later, and where they lie.
struct TOpened {
    std::shared_ptr<const TSource> Source;
    std::uint64_t From = 0; // the first row's line
    std::uint64_t To = 0;   // the end of the last row (a whole line, or one an editor left unended)
    bool LastSeparator = false; // the last entry is a separator
    bool HasRows() const { return To > From; }
};

// Opens the file at Path and reads its header and its last lines only: the middle rows are not
// looked at (ReadRows reads them). Loaded (Shape as ParseFile gives it, the last line checked),
// or what the file is instead.
TLoad Open(const QString& Path, TShape& Shape, TOpened& Opened);
// Reads the rows Opened names into Entries (emptied first): Damaged when a line is not a row of
// the file's columns. Done, when given, grows with the bytes read (for a progress bar).
TLoad ReadRows(const TOpened& Opened, TJournalEntries& Entries,
               std::atomic<std::uint64_t>* Done = nullptr);

} // namespace JournalFile
