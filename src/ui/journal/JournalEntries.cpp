/*
 * Keeps a journal as one word per row and turns a word back into an entry on demand. A row made in
 * this run is looked up among the held entries; a file's row has its line read from the shared
 * source, parsed, and given its note from a separate map. Indexing goes through a small cache that
 * const calls also write to, while the threads that build the text read past it. Notes and cached
 * entries are keyed by position, so whatever changes notes, order or source clears the cache and
 * rekeys the notes it moves.
 */
#include "ui/journal/JournalEntries.h"

#include <algorithm>
#include <cerrno>
#include <thread>
#include <unistd.h>

namespace JournalFile {

TSource::TSource(int Handle, TLayout Layout)
    : FHandle(Handle)
    , FLayout(std::move(Layout)) {}

TSource::~TSource() {
    // After Release the handle is -1 and belongs to the caller, so nothing is closed here.
    if (FHandle >= 0) {
        ::close(FHandle);
    }
}

bool TSource::ReadBytes(std::uint64_t Offset, std::size_t Length, std::string& Bytes) const {
    Bytes.resize(Length);
    std::size_t Got = 0;
    while (Got < Length) {
        // pread takes its own offset and leaves the handle's position alone, which lets several
        // threads read through one handle. It may give fewer bytes than asked, hence the loop.
        const ssize_t Now =
            ::pread(FHandle, Bytes.data() + Got, Length - Got, static_cast<off_t>(Offset + Got));
        if (Now < 0 && errno == EINTR) {
            continue;
        }
        if (Now < 0) {
            Bytes.clear();
            return false;
        }
        // The file ends here: the bytes got so far are a success, and Bytes is cut to them below.
        if (Now == 0) {
            break;
        }
        Got += static_cast<std::size_t>(Now);
    }
    Bytes.resize(Got);
    return true;
}

bool TSource::ReadLine(std::uint64_t Offset, std::string& Line) const {
    Line.clear();
    std::string Part;
    // Each round asks for twice as much, starting where the line read so far ends: a line of 3000
    // bytes takes a read of 1024 and one of 2048.
    for (std::size_t Ask = 1024;; Ask *= 2) {
        if (!ReadBytes(Offset + Line.size(), Ask, Part)) {
            return false;
        }
        const std::size_t End = Part.find('\n');
        Line.append(Part, 0, End);
        // A part shorter than asked means the end of the file, so a last line without a line feed
        // is accepted, and an offset at the end gives an empty line.
        if (End != std::string::npos || Part.size() < Ask) {
            break;
        }
    }
    // Looked at only once the line is whole, so a CR and LF that fell into two different reads are
    // still taken off.
    if (Line.ends_with('\r')) {
        Line.pop_back();
    }
    return true;
}

} // namespace JournalFile

TJournalEntries::TJournalEntries(std::vector<TJournalEntry> Entries) {
    FSlots.reserve(Entries.size());
    for (TJournalEntry& Entry : Entries) {
        push_back(std::move(Entry));
    }
}

void TJournalEntries::Forget() const {
    // No row has this index, so the next request for a row reads it anew. The old entries stay in
    // memory until they are overwritten.
    for (TCached& Cached : FCache) {
        Cached.Index = static_cast<std::size_t>(-1);
    }
}

TJournalEntry TJournalEntries::Read(std::uint64_t Slot) const {
    TJournalEntry Entry;
    std::string Line;
    // A line that no longer parses (the file edited in place by another program) is a row
    // that gives nothing.
    if (!FSource || !FSource->ReadLine(Slot & OffsetMask, Line) ||
        !FSource->Layout().Parse(Line, Entry)) {
        // Drops whatever a failed parse may have left in the entry, then sets every absence bit.
        Entry = TJournalEntry{};
        Entry.Absent = ~TJournalAbsent{0};
    }
    return Entry;
}

TJournalEntry TJournalEntries::Uncached(std::size_t Index) const {
    const std::uint64_t Slot = FSlots[Index];
    if ((Slot & HeldBit) != 0) {
        return FHeld[static_cast<std::size_t>(Slot & ~HeldBit)];
    }
    TJournalEntry Entry = Read(Slot);
    // The note comes from FNotes and not from the line, since SetNote changes only the map and the
    // file keeps its old text.
    Entry.Note = Note(Index);
    return Entry;
}

TJournalEntry TJournalEntries::operator[](std::size_t Index) const {
    if ((FSlots[Index] & HeldBit) != 0) {
        return Uncached(Index);
    }
    // Each row has one possible place: rows 5 and 69 share place 5 and push each other out, while
    // 64 rows in succession never collide.
    TCached& Cached = FCache[Index % FCache.size()];
    if (Cached.Index != Index) {
        // The entry goes in before its index, so that a read that throws cannot leave the index
        // naming another row's entry.
        Cached.Entry = Uncached(Index);
        Cached.Index = Index;
    }
    return Cached.Entry;
}

// Formatting 17 reals of 21 digits is most of a row's cost, reading it again from the file the
// rest: a long journal is written in parts on several threads, each reading past the cache.
std::string TJournalEntries::Text(const JournalFile::TLayout& Layout, std::string_view LineEnd,
                                  bool Separators) const {
    constexpr std::size_t LeastPart = 20000;
    // Below 40000 rows there is one part; 50000 rows make two if the machine has the threads.
    // hardware_concurrency may answer 0, which the inner clamp raises to 1.
    const auto Parts = std::clamp<std::size_t>(
        size() / LeastPart, 1, std::clamp(std::thread::hardware_concurrency(), 1U, 8U));
    std::vector<std::string> Texts(Parts);
    const auto Format = [&](std::size_t Part) {
        // One part's end is the next one's start, so no row is lost or doubled by the rounding:
        // 100001 rows in 4 parts split at 25000, 50000 and 75000. Each thread appends only to its
        // own string, so no lock is needed.
        for (std::size_t I = size() * Part / Parts; I < size() * (Part + 1) / Parts; ++I) {
            if (Separators || !IsSeparator(I)) {
                Texts[Part] += Layout.Line(Uncached(I));
                Texts[Part] += LineEnd;
            }
        }
    };
    std::vector<std::thread> Threads;
    for (std::size_t Part = 1; Part < Parts; ++Part) {
        Threads.emplace_back(Format, Part);
    }
    // The calling thread does the first part itself; a short journal starts no thread at all.
    Format(0);
    for (std::thread& Thread : Threads) {
        Thread.join();
    }
    std::size_t Length = 0;
    for (const std::string& Part : Texts) {
        Length += Part.size();
    }
    std::string All;
    All.reserve(Length);
    for (const std::string& Part : Texts) {
        All += Part;
    }
    return All;
}

bool TJournalEntries::IsSeparator(std::size_t Index) const {
    const std::uint64_t Slot = FSlots[Index];
    // In a held word the separator bit is merely part of the place in FHeld, so the held entry
    // itself must be asked.
    return (Slot & HeldBit) != 0 ? FHeld[static_cast<std::size_t>(Slot & ~HeldBit)].Separator
                                 : (Slot & SeparatorBit) != 0;
}

QString TJournalEntries::Note(std::size_t Index) const {
    const std::uint64_t Slot = FSlots[Index];
    if ((Slot & HeldBit) != 0) {
        return FHeld[static_cast<std::size_t>(Slot & ~HeldBit)].Note;
    }
    const auto Found = FNotes.find(Index);
    return Found == FNotes.end() ? QString() : Found->second;
}

std::vector<std::size_t> TJournalEntries::MarkedRows() const {
    std::vector<std::size_t> Rows;
    // FNotes is sorted by position, so one iterator moving along with the rows replaces a search
    // for each file row.
    auto Note = FNotes.begin();
    for (std::size_t I = 0; I < FSlots.size(); ++I) {
        const std::uint64_t Slot = FSlots[I];
        if ((Slot & HeldBit) != 0) {
            if (Marked(I)) {
                Rows.push_back(I);
            }
            continue;
        }
        while (Note != FNotes.end() && Note->first < I) {
            ++Note;
        }
        if (Note != FNotes.end() && Note->first == I && !Note->second.isEmpty() &&
            (Slot & SeparatorBit) == 0) {
            Rows.push_back(I);
        }
    }
    return Rows;
}

void TJournalEntries::push_back(TJournalEntry Entry) {
    // The size before the push is the place the entry is about to take.
    FSlots.push_back(HeldBit | FHeld.size());
    FHeld.push_back(std::move(Entry));
}

void TJournalEntries::AddFileRow(const std::shared_ptr<const JournalFile::TSource>& Source,
                                 std::uint64_t Offset, bool Separator, QString Note) {
    // One source serves all the file rows, so every row added must lie in the same file.
    FSource = Source;
    if (!Note.isEmpty()) {
        FNotes.emplace(FSlots.size(), std::move(Note));
    }
    FSlots.push_back((Offset & OffsetMask) | (Separator ? SeparatorBit : 0));
}

void TJournalEntries::SetNote(std::size_t Index, const QString& Note) {
    // A cached entry carries its note and would go on showing the old one.
    Forget();
    const std::uint64_t Slot = FSlots[Index];
    if ((Slot & HeldBit) != 0) {
        FHeld[static_cast<std::size_t>(Slot & ~HeldBit)].Note = Note;
    } else if (Note.isEmpty()) {
        FNotes.erase(Index);
    } else {
        FNotes[Index] = Note;
    }
}

void TJournalEntries::Remove(const std::set<int>& Chosen) {
    Forget();
    // The list is built anew because both places in FHeld and note keys shift: with row 1 of three
    // dropped, the note of file row 2 moves to key 1.
    TJournalEntries Kept;
    Kept.FSource = FSource;
    Kept.FSlots.reserve(FSlots.size());
    for (std::size_t I = 0; I < FSlots.size(); ++I) {
        if (Chosen.count(static_cast<int>(I)) != 0) {
            continue;
        }
        const std::uint64_t Slot = FSlots[I];
        if ((Slot & HeldBit) != 0) {
            Kept.push_back(std::move(FHeld[static_cast<std::size_t>(Slot & ~HeldBit)]));
        } else {
            if (const auto Found = FNotes.find(I); Found != FNotes.end()) {
                Kept.FNotes.emplace(Kept.FSlots.size(), std::move(Found->second));
            }
            Kept.FSlots.push_back(Slot);
        }
    }
    *this = std::move(Kept);
}

void TJournalEntries::clear() {
    Forget();
    FSlots = std::vector<std::uint64_t>();
    FHeld = std::vector<TJournalEntry>(); // an empty list would keep the room
    FNotes.clear();
    FSource.reset();
}

void TJournalEntries::Append(TJournalEntries&& Later) {
    Forget();
    const std::size_t Shift = FSlots.size();
    const std::uint64_t HeldShift = FHeld.size();
    FSlots.reserve(FSlots.size() + Later.FSlots.size());
    for (const std::uint64_t Slot : Later.FSlots) {
        // Only places in FHeld shift: with 3 entries held here, Later's place 0 becomes 3, and the
        // top bit is untouched. An offset stays as it is, being a place in the file.
        FSlots.push_back((Slot & HeldBit) != 0 ? Slot + HeldShift : Slot);
    }
    for (TJournalEntry& Entry : Later.FHeld) {
        FHeld.push_back(std::move(Entry));
    }
    for (auto& [Index, Note] : Later.FNotes) {
        FNotes.emplace(Index + Shift, std::move(Note));
    }
    // A source already here stays, so file rows brought by Later must belong to that same source.
    if (!FSource) {
        FSource = std::move(Later.FSource);
    }
    Later.clear();
}

void TJournalEntries::Prepend(TJournalEntries&& Earlier) {
    // Earlier does the appending, so its source takes precedence and its rows keep their words;
    // its cache, moved back with it, has just been emptied.
    Earlier.Append(std::move(*this));
    *this = std::move(Earlier);
}

std::vector<TJournalEntry> TJournalEntries::All() const {
    std::vector<TJournalEntry> Entries;
    Entries.reserve(size());
    for (std::size_t I = 0; I < size(); ++I) {
        Entries.push_back((*this)[I]);
    }
    return Entries;
}

void TJournalEntries::Rebase(const std::shared_ptr<const JournalFile::TSource>& Source,
                             const std::vector<std::uint64_t>& Offsets) {
    // Without exactly one offset per entry nothing is changed.
    if (Offsets.size() != size()) {
        return;
    }
    Forget();
    std::map<std::size_t, QString> Notes;
    // Built beside the old words, because Note and IsSeparator still read those. The notes of held
    // rows move into the map here, before FHeld is dropped.
    std::vector<std::uint64_t> Slots(size());
    for (std::size_t I = 0; I < size(); ++I) {
        if (QString Text = Note(I); !Text.isEmpty() && !IsSeparator(I)) {
            Notes.emplace(I, std::move(Text));
        }
        Slots[I] = (Offsets[I] & OffsetMask) | (IsSeparator(I) ? SeparatorBit : 0);
    }
    FSlots = std::move(Slots);
    FHeld = std::vector<TJournalEntry>(); // an empty list would keep the room
    FNotes = std::move(Notes);
    FSource = Source;
}

std::size_t TJournalEntries::HeldBytes() const {
    // Capacity counts, not size, so spare room is included. The cache and the text of held
    // entries' notes are left out.
    std::size_t Bytes =
        FSlots.capacity() * sizeof(std::uint64_t) + FHeld.capacity() * sizeof(TJournalEntry);
    for (const auto& [Index, Note] : FNotes) {
        // A map node: its links and colour, the key and the text.
        Bytes += 4 * sizeof(void*) + sizeof(Index) + sizeof(Note) +
                 static_cast<std::size_t>(Note.capacity()) * sizeof(QChar);
    }
    return Bytes;
}
