#pragma once

// A small JSON reader for lab files: every value keeps the line it starts on, so that a refusal
// names the line of the very field at fault. Strict RFC 8259 text in UTF-8; no Qt, so that
// carb-engine-cli reads lab files as the program does.

#include "runtime/Extended.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct TJsonMember;

struct TJsonValue {
    enum class TType { Null, Bool, Number, String, Array, Object };
    TType Type = TType::Null;
    bool Bool = false;
    double Number = 0;
    Extended Real = 0; // the number as the command line reads its text, to the last bit
    std::string String;
    std::vector<TJsonValue> Items;    // an array's
    std::vector<TJsonMember> Members; // an object's, in the file's order
    int Line = 1;                     // 1-based, where the value starts
    int KeyLine = 1;                  // a member's: where its name starts (set on the value)

    // The member Name of an object; null when there is none.
    const TJsonValue* Member(std::string_view Name) const;
};

struct TJsonMember {
    std::string Key;
    TJsonValue Value;
};

// Why a text is not a lab file: the line (1-based) and the field ("steps[2].check.tolerance";
// empty for the file as a whole).
struct TLabError {
    int Line = 0;
    std::string Field;
    std::string Message;
    // "line 14: steps[2].check.tolerance: must be 0 or more".
    std::string Text() const;
};

// The most bytes a lab file may have.
inline constexpr std::size_t MaxLabFileBytes = 1024 * 1024;

// Parses Text as one JSON value; false with Error set when it is not UTF-8 or not JSON, or is
// larger than MaxLabFileBytes.
bool ParseJson(std::string_view Text, TJsonValue& Result, TLabError& Error);

// The JSON type's name as a message uses it: "a number", "an object".
const char* JsonTypeName(TJsonValue::TType Type);
