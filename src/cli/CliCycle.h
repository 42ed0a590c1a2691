#pragma once

// carb-engine-cli ledger and loop: one fresh cycle's energy balance and its samples.

#include "engine/CarbEngine.h"

#include <functional>
#include <ostream>

using TConfigureEngine = std::function<void(TCarbEngine&)>;

// Both run a fresh engine of Options. One CSV row:
// started,calls,heat_added,compression_work,expansion_work,net_work,pv_work,
// pumping_work,efficiency,thermal_efficiency,loop_efficiency,ideal_efficiency. A figure the
// cycle does not give is an empty field.
void RunLedger(const TConfigureEngine& Configure, TEngineOptions Options, std::ostream& Out);

// One row per step of the cycle: step,stroke,volume,pressure,temperature.
void RunLoop(const TConfigureEngine& Configure, TEngineOptions Options, std::ostream& Out);
