#pragma once

#include <cstddef>
#include <string_view>

// Well-formed UTF-8 as RFC 3629 defines it: no overlong forms, no surrogates, nothing past
// U+10FFFF. One rule for every file and argument the program reads.

// The length (1 to 4) of the well-formed character that starts at Pos, or 0 where none does
// (a stray continuation byte, a bad lead, a cut or malformed sequence). Pos < Text.size().
std::size_t Utf8CharacterLength(std::string_view Text, std::size_t Pos);

// The offset of the first byte that starts no well-formed character, or npos when all do.
std::size_t FirstBadUtf8(std::string_view Text);
