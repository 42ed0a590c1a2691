#include "analysis/LoopLobes.h"

#include <algorithm>
#include <cstddef>
#include <optional>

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

// Walks the loop keeping the open chain so far; a new side that crosses an earlier one of the
// chain closes the part of the chain after that crossing into a lobe of its own.
std::vector<TLoopLobe> LoopLobes(const std::vector<TPvPoint>& Loop) {
    std::vector<TLoopLobe> Lobes;
    if (Loop.size() < 3) {
        return Lobes;
    }
    std::vector<TCorner> Chain{{Loop.front(), Loop.front().Pressure}};
    for (std::size_t I = 1; I <= Loop.size(); ++I) {
        const TPvPoint Next = Loop[I % Loop.size()];
        for (bool Cut = true; Cut;) {
            Cut = false;
            // Not the chain's last side: it shares the new side's start.
            for (std::size_t K = 0; K + 2 < Chain.size(); ++K) {
                const auto At =
                    Crossing(Chain[K].Point, Chain[K + 1].Point, Chain.back().Point, Next);
                if (!At) {
                    continue;
                }
                const Extended NewSide = Chain.back().SidePressure;
                std::vector<TCorner> Lobe{{*At, Chain[K].SidePressure}};
                Lobe.insert(Lobe.end(), Chain.begin() + static_cast<std::ptrdiff_t>(K) + 1,
                            Chain.end());
                Emit(Lobes, Lobe);
                Chain.resize(K + 1);
                Chain.push_back({*At, NewSide});
                Cut = true;
                break;
            }
        }
        if (I < Loop.size()) {
            Chain.push_back({Next, Next.Pressure});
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
