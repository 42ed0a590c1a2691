#include "analysis/LoopLobes.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The orientation of C against the line A B: > 0 to the left, < 0 to the right.
Extended Cross(const TPvPoint& A, const TPvPoint& B, const TPvPoint& C) {
    return (B.Volume - A.Volume) * (C.Pressure - A.Pressure) -
           (B.Pressure - A.Pressure) * (C.Volume - A.Volume);
}

// Where A B properly crosses C D (each strictly through the other), if it does.
std::optional<TPvPoint> Crossing(const TPvPoint& A, const TPvPoint& B, const TPvPoint& C,
                                 const TPvPoint& D) {
    // Most sides lie far apart: their boxes tell it without a product.
    if (std::max(A.Volume, B.Volume) < std::min(C.Volume, D.Volume) ||
        std::max(C.Volume, D.Volume) < std::min(A.Volume, B.Volume) ||
        std::max(A.Pressure, B.Pressure) < std::min(C.Pressure, D.Pressure) ||
        std::max(C.Pressure, D.Pressure) < std::min(A.Pressure, B.Pressure)) {
        return std::nullopt;
    }
    const Extended C1 = Cross(A, B, C);
    const Extended C2 = Cross(A, B, D);
    const Extended C3 = Cross(C, D, A);
    const Extended C4 = Cross(C, D, B);
    if (!((C1 > 0 && C2 < 0) || (C1 < 0 && C2 > 0)) ||
        !((C3 > 0 && C4 < 0) || (C3 < 0 && C4 > 0))) {
        return std::nullopt;
    }
    const Extended T = C3 / (C3 - C4); // along A B
    return TPvPoint{A.Volume + (B.Volume - A.Volume) * T,
                    A.Pressure + (B.Pressure - A.Pressure) * T};
}

// A corner of the chain and the pressure the side leaving it starts from: its own, or for a
// crossing the pressure of the side it cuts, so that the parts of a cut side add up to it.
struct TCorner {
    TPvPoint Point;
    Extended SidePressure;
};

void Emit(std::vector<TLoopLobe>& Lobes, const std::vector<TCorner>& Corners) {
    if (Corners.size() < 3) {
        return;
    }
    TLoopLobe Lobe;
    for (std::size_t I = 0; I < Corners.size(); ++I) {
        const TCorner& From = Corners[I];
        const TPvPoint& To = Corners[(I + 1) % Corners.size()].Point;
        Lobe.Work += From.SidePressure * (To.Volume - From.Point.Volume);
        Lobe.Outline.push_back(From.Point);
    }
    Lobes.push_back(std::move(Lobe));
}

} // namespace

Extended LoopWork(const std::vector<TPvPoint>& Loop) {
    Extended Work = 0;
    for (std::size_t I = 0; I < Loop.size(); ++I) {
        const TPvPoint& A = Loop[I];
        const TPvPoint& B = Loop[(I + 1) % Loop.size()];
        Work += A.Pressure * (B.Volume - A.Volume);
    }
    return Work;
}

namespace {

// The boxes around the chain's sides, each over Size of them in a row: a new side apart from a
// box crosses none of its sides (each side's own box lies inside it), so only the sides of the
// boxes it meets are tried, in the same order as trying them all.
class TSideBoxes {
public:
    static constexpr std::size_t Size = 16;

    // Side K joins Chain[K] and Chain[K + 1]; the chain's sides up to End are boxed.
    void Truncate(const std::vector<TCorner>& Chain, std::size_t End) {
        FBoxes.resize((End + Size - 1) / Size);
        if (End % Size != 0) {
            FBoxes.back() = Box(Chain, End - End % Size);
            for (std::size_t K = End - End % Size + 1; K < End; ++K) {
                Grow(FBoxes.back(), Box(Chain, K));
            }
        }
    }
    void Add(const std::vector<TCorner>& Chain, std::size_t K) {
        if (K % Size == 0) {
            FBoxes.push_back(Box(Chain, K));
        } else {
            Grow(FBoxes[K / Size], Box(Chain, K));
        }
    }
    // Whether the sides of box Index may meet the side A B.
    bool Meets(std::size_t Index, const TPvPoint& A, const TPvPoint& B) const {
        const TBox& Box = FBoxes[Index];
        return !(Box.MaxV < std::min(A.Volume, B.Volume) ||
                 std::max(A.Volume, B.Volume) < Box.MinV ||
                 Box.MaxP < std::min(A.Pressure, B.Pressure) ||
                 std::max(A.Pressure, B.Pressure) < Box.MinP);
    }

private:
    struct TBox {
        Extended MinV, MaxV, MinP, MaxP;
    };
    std::vector<TBox> FBoxes;

    static TBox Box(const std::vector<TCorner>& Chain, std::size_t K) {
        const TPvPoint& A = Chain[K].Point;
        const TPvPoint& B = Chain[K + 1].Point;
        return {std::min(A.Volume, B.Volume), std::max(A.Volume, B.Volume),
                std::min(A.Pressure, B.Pressure), std::max(A.Pressure, B.Pressure)};
    }
    static void Grow(TBox& Into, const TBox& Box) {
        Into.MinV = std::min(Into.MinV, Box.MinV);
        Into.MaxV = std::max(Into.MaxV, Box.MaxV);
        Into.MinP = std::min(Into.MinP, Box.MinP);
        Into.MaxP = std::max(Into.MaxP, Box.MaxP);
    }
};

// The first side of the chain before its last one that the side from the chain's end to Next
// properly crosses, and where.
std::optional<std::pair<std::size_t, TPvPoint>>
FirstCrossing(const std::vector<TCorner>& Chain, const TSideBoxes& Boxes, const TPvPoint& Next) {
    const TPvPoint& From = Chain.back().Point;
    // Not the chain's last side: it shares the new side's start.
    const std::size_t End = Chain.size() < 2 ? 0 : Chain.size() - 2;
    for (std::size_t Box = 0; Box * TSideBoxes::Size < End; ++Box) {
        if (!Boxes.Meets(Box, From, Next)) {
            continue;
        }
        const std::size_t Last = std::min(End, (Box + 1) * TSideBoxes::Size);
        for (std::size_t K = Box * TSideBoxes::Size; K < Last; ++K) {
            if (const auto At = Crossing(Chain[K].Point, Chain[K + 1].Point, From, Next)) {
                return std::make_pair(K, *At);
            }
        }
    }
    return std::nullopt;
}

} // namespace

// Walks the loop keeping the open chain so far; a new side that crosses an earlier one of the
// chain closes the part of the chain after that crossing into a lobe of its own.
std::vector<TLoopLobe> LoopLobes(const std::vector<TPvPoint>& Loop) {
    std::vector<TLoopLobe> Lobes;
    if (Loop.size() < 3) {
        return Lobes;
    }
    std::vector<TCorner> Chain{{Loop.front(), Loop.front().Pressure}};
    TSideBoxes Boxes;
    for (std::size_t I = 1; I <= Loop.size(); ++I) {
        const TPvPoint Next = Loop[I % Loop.size()];
        while (const auto Cut = FirstCrossing(Chain, Boxes, Next)) {
            const auto& [K, At] = *Cut;
            const Extended NewSide = Chain.back().SidePressure;
            std::vector<TCorner> Lobe{{At, Chain[K].SidePressure}};
            Lobe.insert(Lobe.end(), Chain.begin() + static_cast<std::ptrdiff_t>(K) + 1,
                        Chain.end());
            Emit(Lobes, Lobe);
            Chain.resize(K + 1);
            Boxes.Truncate(Chain, K);
            Chain.push_back({At, NewSide});
            Boxes.Add(Chain, K);
        }
        if (I < Loop.size()) {
            Chain.push_back({Next, Next.Pressure});
            Boxes.Add(Chain, Chain.size() - 2);
        }
    }
    Emit(Lobes, Chain);
    return Lobes;
}

std::vector<TPvPoint> LoopOf(const TCycleRecord& Cycle) {
    std::vector<TPvPoint> Loop;
    Loop.reserve(Cycle.Samples.size());
    for (const TCycleSample& Sample : Cycle.Samples) {
        Loop.push_back({Sample.Volume, Sample.Pressure});
    }
    return Loop;
}
