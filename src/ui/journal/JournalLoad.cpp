// Opening a journal's file at start-up without reading its rows, and reading them later: a
// journal of a million rows costs the start no more than an empty one.
#include "ui/journal/JournalEntries.h"

#include <algorithm>
#include <thread>
#include <unistd.h>

namespace JournalFile {

namespace {

constexpr std::size_t Chunk = 1 << 16;
constexpr unsigned MostThreads = 8;

// The start of the file up to its header's line end (all of it when it has none).
bool ReadHead(const TSource& Source, long long Size, std::string& Head) {
    for (std::size_t Length = Chunk;; Length *= 2) {
        if (!Source.ReadBytes(0, Length, Head)) {
            return false;
        }
        const std::size_t End = Head.find('\n');
        if (End != std::string::npos) {
            Head.resize(End + 1);
            return true;
        }
        if (static_cast<long long>(Head.size()) >= Size) {
            return true;
        }
    }
}

// Where the file's last whole line starts (or its unended one where it has no whole line after
// the header's), no earlier than After, the end of the header's line.
bool TailStart(const TSource& Source, long long Size, std::uint64_t After, std::uint64_t& Start) {
    const auto End = static_cast<std::uint64_t>(Size);
    std::string Tail;
    for (std::uint64_t Length = Chunk;; Length *= 2) {
        const std::uint64_t From = End - std::min(Length, End - After);
        if (!Source.ReadBytes(From, static_cast<std::size_t>(End - From), Tail)) {
            return false;
        }
        // The last line end, then the one before it: the last whole line lies between them.
        const std::size_t Last = Tail.rfind('\n');
        const std::size_t Before =
            Last == std::string::npos || Last == 0 ? std::string::npos : Tail.rfind('\n', Last - 1);
        if (Before != std::string::npos) {
            Start = From + Before + 1;
            return true;
        }
        if (From == After) {
            Start = After;
            return true;
        }
    }
}

} // namespace

TLoad Open(const QString& Path, TShape& Shape, TOpened& Opened) {
    Opened = TOpened{};
    Shape = TShape{};
    int Handle = -1;
    long long Size = 0;
    const TLoad Result = OpenRegular(Path, Handle, Size);
    if (Result != TLoad::Loaded) {
        return Result;
    }
    auto Source = std::make_shared<TSource>(Handle, TLayout());
    std::string Head;
    if (!ReadHead(*Source, Size, Head)) {
        return TLoad::Unreadable;
    }
    std::uint64_t Start = Head.size();
    if (Head.ends_with('\n') && !TailStart(*Source, Size, Head.size(), Start)) {
        return TLoad::Unreadable;
    }
    // The header and the last lines are read as the whole file would be: the form, a torn or
    // unended last line and the last entry come out the same.
    std::string Ends;
    if (!Source->ReadBytes(Start, static_cast<std::size_t>(Size - static_cast<long long>(Start)),
                           Ends)) {
        return TLoad::Unreadable;
    }
    std::vector<TJournalEntry> Last;
    const TLoad Parsed = ParseFile(Head + Ends, Last, Shape);
    if (Parsed != TLoad::Loaded) {
        return Parsed;
    }
    if (Shape.Whole >= Head.size()) {
        Shape.Whole += Start - Head.size();
    }
    Opened.Source = std::make_shared<TSource>(Source->Release(), Shape.Layout);
    Opened.From = std::min<std::uint64_t>(Head.size(), Shape.Whole);
    Opened.To = Shape.Whole;
    Opened.LastSeparator = !Last.empty() && Last.back().Separator;
    return TLoad::Loaded;
}

namespace {

// Reads one line's entry into Entries; false when it is not a row of Layout.
bool AddLine(const std::shared_ptr<const TSource>& Source, std::string_view Line,
             std::uint64_t Offset, TJournalEntries& Entries, TJournalEntry& Scratch) {
    if (Line.ends_with('\r')) {
        Line.remove_suffix(1);
    }
    if (!Source->Layout().Parse(Line, Scratch)) {
        return false;
    }
    Entries.AddFileRow(Source, Offset, Scratch.Separator, std::move(Scratch.Note));
    return true;
}

} // namespace

namespace {

// Reads the rows whose lines lie in [From, To) (From at a line's start).
TLoad ReadPart(const TOpened& Opened, std::uint64_t From, std::uint64_t To,
               TJournalEntries& Entries, std::atomic<std::uint64_t>* Done) {
    std::string Block;
    std::string Carried; // the start of a line the block before ended inside
    TJournalEntry Scratch;
    constexpr std::size_t BlockSize = 1 << 20;
    for (std::uint64_t At = From; At < To;) {
        const auto Length = static_cast<std::size_t>(std::min<std::uint64_t>(BlockSize, To - At));
        if (!Opened.Source->ReadBytes(At, Length, Block) || Block.size() != Length) {
            return TLoad::Unreadable;
        }
        std::size_t Begin = 0;
        // The offset of the line that starts at Begin (Carried's where one was carried).
        std::uint64_t LineAt = At - Carried.size();
        for (std::size_t End = Block.find('\n'); End != std::string::npos;
             End = Block.find('\n', Begin)) {
            const std::string_view Part(Block.data() + Begin, End - Begin);
            const bool Read =
                Carried.empty()
                    ? AddLine(Opened.Source, Part, LineAt, Entries, Scratch)
                    : AddLine(Opened.Source, Carried.append(Part), LineAt, Entries, Scratch);
            if (!Read) {
                return TLoad::Damaged;
            }
            Carried.clear();
            Begin = End + 1;
            LineAt = At + Begin;
        }
        Carried.append(Block, Begin);
        At += Length;
        if (Done != nullptr) {
            Done->fetch_add(Length);
        }
    }
    // A last row an editor left without its line end.
    if (!Carried.empty() &&
        !AddLine(Opened.Source, Carried, To - Carried.size(), Entries, Scratch)) {
        return TLoad::Damaged;
    }
    return TLoad::Loaded;
}

// The start of the first line that begins at or after At, before To.
std::uint64_t LineStart(const TSource& Source, std::uint64_t At, std::uint64_t To) {
    std::string Bytes;
    while (At < To) {
        if (!Source.ReadBytes(At - 1,
                              static_cast<std::size_t>(std::min<std::uint64_t>(4096, To - At + 1)),
                              Bytes) ||
            Bytes.empty()) {
            return To;
        }
        const std::size_t End = Bytes.find('\n');
        if (End != std::string::npos) {
            return At - 1 + End + 1;
        }
        At += Bytes.size() - 1;
    }
    return To;
}

} // namespace

// The file is read in parts, each in a thread of its own: parsing a million rows is what costs.
TLoad ReadRows(const TOpened& Opened, TJournalEntries& Entries, std::atomic<std::uint64_t>* Done) {
    Entries.clear();
    if (!Opened.HasRows()) {
        return TLoad::Loaded;
    }
    constexpr std::uint64_t LeastPart = 1 << 22;
    const std::uint64_t Size = Opened.To - Opened.From;
    const auto Parts = static_cast<std::size_t>(std::clamp<std::uint64_t>(
        Size / LeastPart, 1, std::clamp(std::thread::hardware_concurrency(), 1U, MostThreads)));
    std::vector<std::uint64_t> Bounds{Opened.From};
    for (std::size_t P = 1; P < Parts; ++P) {
        Bounds.push_back(std::max(
            Bounds.back(), LineStart(*Opened.Source, Opened.From + Size * P / Parts, Opened.To)));
    }
    Bounds.push_back(Opened.To);
    std::vector<TJournalEntries> Read(Parts);
    std::vector<TLoad> Results(Parts, TLoad::Loaded);
    std::vector<std::thread> Threads;
    for (std::size_t P = 1; P < Parts; ++P) {
        Threads.emplace_back(
            [&, P] { Results[P] = ReadPart(Opened, Bounds[P], Bounds[P + 1], Read[P], Done); });
    }
    Results[0] = ReadPart(Opened, Bounds[0], Bounds[1], Read[0], Done);
    for (std::thread& Thread : Threads) {
        Thread.join();
    }
    for (std::size_t P = 0; P < Parts; ++P) {
        if (Results[P] != TLoad::Loaded) {
            return Results[P];
        }
        Entries.Append(std::move(Read[P]));
    }
    return TLoad::Loaded;
}

} // namespace JournalFile
