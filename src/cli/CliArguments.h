#pragma once

// The command line's words: which numbers it takes, and how an error message shows an argument.

#include <string>

// An argument as an error message may show it: on one line, with control characters (C0, DEL,
// C1) and bytes that are not UTF-8 escaped as \xNN, and cut short with "..." after about 64
// bytes, at a character boundary.
std::string ShownArgument(const std::string& Text);

// A decimal real: an optional sign, digits with an optional "." and fraction (or "." and
// digits), then an optional exponent e|E, sign, digits. No hexadecimal, inf, nan or spaces.
bool IsDecimalReal(const std::string& Text);

// A whole number: an optional sign, then decimal digits (the same sign rule as for reals).
bool IsDecimalWhole(const std::string& Text);
