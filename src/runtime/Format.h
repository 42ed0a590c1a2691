#pragma once

#include "runtime/Extended.h"

#include <cstdint>
#include <string>
#include <string_view>

// Readout formatting: no digit grouping, the caller's decimal separator (UTF-8).

// "%d": a whole number in decimal.
std::string FormatInt(std::int64_t Value);
// "%.0f", "%.2f", "%.5f", ...: Decimals places, halves rounded away from zero.
// A result that shows as zero carries no minus sign. Raises EInvalidOp for NaN or infinity.
std::string FormatFixed(Extended Value, int Decimals, std::string_view DecimalSeparator = ".");
