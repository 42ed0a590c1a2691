/*
 * Checks how numbers are spelled on the command line and makes arguments fit to print in an error
 * message. The number checks move one position through the text with shared digit skippers and
 * accept only if it stops exactly at the end. They judge form alone; conversion and range stay
 * with the caller.
 */
#include "cli/CliArguments.h"

#include "runtime/Utf8.h"

#include <algorithm>
#include <cctype>

namespace {

// Skips a run of decimal digits from Pos; true when there was at least one.
bool SkipDigits(const std::string& Text, std::size_t& Pos) {
    const std::size_t Start = Pos;
    while (Pos < Text.size() && std::isdigit(static_cast<unsigned char>(Text[Pos]))) {
        ++Pos;
    }
    return Pos > Start;
}

// An optional sign, then digits: the same sign rule for reals and whole numbers.
bool SkipSignedDigits(const std::string& Text, std::size_t& Pos) {
    // A sign is passed over even when no digit follows, so "-.5" can still go on to its fraction.
    if (Pos < Text.size() && (Text[Pos] == '+' || Text[Pos] == '-')) {
        ++Pos;
    }
    return SkipDigits(Text, Pos);
}

} // namespace

std::string ShownArgument(const std::string& Text) {
    constexpr std::size_t Limit = 64;
    static const char Hex[] = "0123456789abcdef";
    std::string Result;
    for (std::size_t Pos = 0; Pos < Text.size();) {
        // Tested before each character, on the escaped length, so nothing is split: at 63 bytes a
        // four-byte escape still goes in, making 67 before the dots.
        if (Result.size() >= Limit) {
            return Result + "...";
        }
        const auto Byte = static_cast<unsigned char>(Text[Pos]);
        std::size_t Length = Utf8CharacterLength(Text, Pos);
        const bool C1 =
            Length == 2 && Byte == 0xC2 && static_cast<unsigned char>(Text[Pos + 1]) < 0xA0;
        if (Length == 0 || Byte < 0x20 || Byte == 0x7F || C1) {
            // A byte that starts no valid character has length 0 and is taken as one, or the loop
            // would never advance.
            Length = std::max<std::size_t>(Length, 1);
            for (std::size_t K = 0; K < Length; ++K) {
                const auto Escaped = static_cast<unsigned char>(Text[Pos + K]);
                Result += {'\\', 'x', Hex[Escaped >> 4], Hex[Escaped & 0xF]};
            }
        } else {
            Result.append(Text, Pos, Length);
        }
        Pos += Length;
    }
    return Result;
}

bool IsDecimalReal(const std::string& Text) {
    std::size_t Pos = 0;
    const bool Whole = SkipSignedDigits(Text, Pos);
    bool Fraction = false;
    if (Pos < Text.size() && Text[Pos] == '.') {
        ++Pos;
        Fraction = SkipDigits(Text, Pos);
    }
    // Digits on one side of the point are enough: "5." and ".5" pass, "." does not.
    if (!Whole && !Fraction) {
        return false;
    }
    if (Pos < Text.size() && (Text[Pos] == 'e' || Text[Pos] == 'E')) {
        ++Pos;
        if (!SkipSignedDigits(Text, Pos)) {
            return false;
        }
    }
    return Pos == Text.size();
}

bool IsDecimalWhole(const std::string& Text) {
    std::size_t Pos = 0;
    return SkipSignedDigits(Text, Pos) && Pos == Text.size();
}
