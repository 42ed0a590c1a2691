/*
 * Checks the search for the first malformed byte and the length of the character at an offset. The
 * table pairs well-formed text, which gives npos, with stray, overlong, surrogate, out-of-range
 * and cut sequences.
 */
#include "runtime/Utf8.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct TUtf8Case {
    const char* Name;
    std::string Text;
    std::size_t FirstBad; // npos: well formed
};

// The offset is where the bad character starts, not the byte that spoils it: E2 86 followed by z
// gives 0, though the z at 2 is what cuts it.
TEST(Utf8, FindsTheFirstByteThatStartsNoWellFormedCharacter) {
    constexpr auto None = std::string::npos;
    const TUtf8Case Cases[] = {
        {"empty", "", None},
        {"ascii", "abc", None},
        {"two bytes", "\xD0\x94", None},               // Д
        {"three bytes", "a\xE2\x86\x92", None},        // →
        {"four bytes", "\xF0\x9F\x98\x80", None},      // U+1F600
        {"last code point", "\xF4\x8F\xBF\xBF", None}, // U+10FFFF
        {"stray continuation", "a\x80", 1},
        {"overlong two bytes", "\xC0\xAF", 0},
        {"overlong three bytes", "\xE0\x80\xAF", 0},
        {"overlong four bytes", "\xF0\x80\x80\xAF", 0},
        {"surrogate", "ab\xED\xA0\x80", 2},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 0},
        {"lead F5", "\xF5\x80\x80\x80", 0},
        {"cut at the end", "ok\xD0", 2},
        {"cut by ascii", "\xE2\x86z", 0},
        {"bad after good", "\xD0\x94\xFF", 2},
    };
    for (const auto& Case : Cases) {
        EXPECT_EQ(FirstBadUtf8(Case.Text), Case.FirstBad) << Case.Name;
    }
}

TEST(Utf8, GivesEachCharactersLength) {
    // Characters of one, two, three and four bytes start at 0, 1, 3 and 6.
    const std::string Text = "a\xD0\x94\xE2\x86\x92\xF0\x9F\x98\x80";
    EXPECT_EQ(Utf8CharacterLength(Text, 0), 1u);
    EXPECT_EQ(Utf8CharacterLength(Text, 1), 2u);
    EXPECT_EQ(Utf8CharacterLength(Text, 2), 0u); // inside a character
    EXPECT_EQ(Utf8CharacterLength(Text, 3), 3u);
    EXPECT_EQ(Utf8CharacterLength(Text, 6), 4u);
}

} // namespace
