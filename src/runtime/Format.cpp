#include "runtime/Format.h"

#include "runtime/FloatFaults.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

std::string FormatInt(std::int64_t Value) { return std::to_string(Value); }

namespace {

// Guard digits beyond the kept ones. With a 64-bit significand a value that is not an
// exact tie differs from one by more than 1e-25 of the tie, so 30 digits tell them apart.
constexpr int GuardDigits = 30;
// Whole digits of the largest finite extended value.
constexpr int MaxWholeDigits = std::numeric_limits<Extended>::max_exponent10 + 1;

} // namespace

std::string FormatFixed(Extended Value, int Decimals, std::string_view DecimalSeparator) {
    if (!std::isfinite(Value)) {
        throw EInvalidOp();
    }
    if (Decimals < 0) {
        Decimals = 0;
    }
    const bool Negative = std::signbit(Value);
    const Extended Magnitude = std::fabs(Value);

    // The exact digits of the binary value, rounded here so that ties go away from zero.
    const int Precision = Decimals + GuardDigits;
    std::vector<char> Buffer(static_cast<std::size_t>(MaxWholeDigits + 2 + Precision));
    const auto Written = std::to_chars(Buffer.data(), Buffer.data() + Buffer.size(), Magnitude,
                                       std::chars_format::fixed, Precision);
    const std::size_t Needed = static_cast<std::size_t>(Written.ptr - Buffer.data());

    std::string Digits(Buffer.data(), Needed);
    const std::size_t Point = Digits.find('.');
    std::string Whole = Digits.substr(0, Point);
    std::string Fraction = Digits.substr(Point + 1);
    const bool RoundUp = Fraction[static_cast<std::size_t>(Decimals)] >= '5';
    std::string Kept = Whole + Fraction.substr(0, static_cast<std::size_t>(Decimals));
    if (RoundUp) {
        std::size_t I = Kept.size();
        while (I > 0) {
            --I;
            if (Kept[I] == '9') {
                Kept[I] = '0';
            } else {
                ++Kept[I];
                break;
            }
            if (I == 0) {
                Kept.insert(Kept.begin(), '1');
            }
        }
    }
    const std::size_t WholeLength = Kept.size() - static_cast<std::size_t>(Decimals);
    std::string Result;
    if (Negative && Kept.find_first_not_of('0') != std::string::npos) {
        Result += '-';
    }
    Result.append(Kept, 0, WholeLength);
    if (Decimals > 0) {
        Result += DecimalSeparator;
        Result.append(Kept, WholeLength, std::string::npos);
    }
    return Result;
}
