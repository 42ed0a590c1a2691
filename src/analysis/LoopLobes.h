#pragma once

// The lobes of a closed PV loop. A loop that crosses itself (the model's compression curve
// crosses its exhaust line: a figure eight) is cut at each crossing into simple loops, each
// traversed one way: clockwise, with V to the right and P up, the gas does work on the piston
// (+), counter-clockwise the piston does work on the gas (-). Their signed areas add up to the
// loop's whole ∮P dV.

#include "analysis/IdealOttoLoop.h"

#include <vector>

struct TLoopLobe {
    std::vector<TPvPoint> Outline; // in the order of traversal, closed back to its first point
    Extended Work = 0;             // ∮P dV around it (J): > 0 clockwise, < 0 counter-clockwise
};

// ∮P dV of a closed polygon (the last point joined back to the first) by pv_work's rule: each
// side's volume change times the pressure it starts from, as the model's steps integrate.
Extended LoopWork(const std::vector<TPvPoint>& Loop);

// Loop in the order of traversal, closed back to its first point.
std::vector<TLoopLobe> LoopLobes(const std::vector<TPvPoint>& Loop);

// A recorded cycle's states as a loop.
std::vector<TPvPoint> LoopOf(const TCycleRecord& Cycle);
