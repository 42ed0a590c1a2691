/*
 * Builds, names and looks up bench configurations by walking the BenchSwitches table, so a part
 * added there is covered here too.
 */
#include "engine/bench/BenchOptions.h"

#include <algorithm>

TBenchOptions BenchWithoutParts(double Rpm, double BurnDuration) {
    TBenchOptions Result;
    for (const TBenchSwitch& Switch : BenchSwitches) {
        Result.*Switch.Field = false;
    }
    Result.Rpm = Rpm;
    Result.BurnDuration = BurnDuration;
    return Result;
}

std::string BenchModelName(const TBenchOptions& Options) {
    std::string Off;
    for (const TBenchSwitch& Switch : BenchSwitches) {
        if (!(Options.*Switch.Field)) {
            // Names follow the table's order: with wall heat and friction off the result is
            // "bench-wall-heat+friction".
            Off += (Off.empty() ? "" : "+") + std::string(Switch.Name);
        }
    }
    return Off.empty() ? "bench" : "bench-" + Off;
}

std::optional<TBenchSwitch> FindBenchSwitch(const std::string& Name) {
    // Name is a std::string, so this compares the text, exactly and with case.
    const auto* Found = std::find_if(BenchSwitches.begin(), BenchSwitches.end(),
                                     [&](const TBenchSwitch& S) { return Name == S.Name; });
    if (Found == BenchSwitches.end()) {
        return std::nullopt;
    }
    return *Found;
}
