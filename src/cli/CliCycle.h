#pragma once

// carb-engine-cli ledger and loop: one fresh cycle's energy balance and its samples.

#include "analysis/EnergyBalance.h"
#include "engine/CarbEngine.h"

#include <functional>
#include <ostream>
#include <string>

using TConfigureEngine = std::function<void(TCarbEngine&)>;

// Both run a fresh engine of Options. One CSV row:
// started,calls,heat_added,compression_work,expansion_work,net_work,pv_work,
// pumping_work,efficiency,thermal_efficiency,loop_efficiency,ideal_efficiency. A figure the
// cycle does not give is an empty field. A figure beyond its physical bound adds one warning line
// to Err.
void RunLedger(const TConfigureEngine& Configure, TEngineOptions Options, std::ostream& Out,
               std::ostream& Err);

// The warning line (with its newline) for the figures beyond their bounds; empty when none is.
std::string BoundsWarning(const TBeyondBounds& Beyond);

// One row per step of the cycle: step,stroke,volume,pressure,temperature.
void RunLoop(const TConfigureEngine& Configure, TEngineOptions Options, std::ostream& Out);
