#pragma once

// Runs a piece of a test under a named locale, as a program that adopted the desktop's locale
// runs: the C library's (setlocale) and the C++ library's global locale. The locales of the
// table are generated on a developer's machine and in CI; where one is missing the case is
// skipped with a message, unless CARB_REQUIRE_LOCALES=1 (set in CI) makes that a failure.

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <locale>
#include <stdexcept>
#include <string>

// The locales every data file is checked under: the C locale and two with a decimal comma.
inline constexpr const char* DataFileLocales[] = {"C", "ru_RU.UTF-8", "de_DE.UTF-8"};

class TLocaleScope {
public:
    explicit TLocaleScope(const char* Name)
        : FPrevious(std::setlocale(LC_ALL, nullptr))
        , FPreviousGlobal(std::locale()) {
        FActive = std::setlocale(LC_ALL, Name) != nullptr;
        if (FActive) {
            try {
                std::locale::global(std::locale(Name));
            } catch (const std::runtime_error&) {
                FActive = false;
            }
        }
    }
    ~TLocaleScope() {
        std::setlocale(LC_ALL, FPrevious.c_str());
        std::locale::global(FPreviousGlobal);
    }
    TLocaleScope(const TLocaleScope&) = delete;
    TLocaleScope& operator=(const TLocaleScope&) = delete;
    bool Active() const { return FActive; }

private:
    std::string FPrevious;
    std::locale FPreviousGlobal;
    bool FActive = false;
};

// A locale's name as a test name: "ru_RU.UTF-8" becomes "ru_RU_UTF_8".
inline std::string LocaleTestName(const char* Locale) {
    std::string Name = Locale;
    for (char& Ch : Name) {
        const bool Plain =
            (Ch >= 'a' && Ch <= 'z') || (Ch >= 'A' && Ch <= 'Z') || (Ch >= '0' && Ch <= '9');
        Ch = Plain ? Ch : '_';
    }
    return Name;
}

// True when the locale is required to exist (CI).
inline bool LocalesRequired() {
    const char* Value = std::getenv("CARB_REQUIRE_LOCALES");
    return Value != nullptr && std::strcmp(Value, "1") == 0;
}

// Use right after making a TLocaleScope: fails or skips the test when the locale is missing.
#define CARB_REQUIRE_LOCALE(Scope, Name)                                                           \
    do {                                                                                           \
        if (!(Scope).Active()) {                                                                   \
            if (LocalesRequired()) {                                                               \
                FAIL() << "locale " << (Name) << " is not available (CARB_REQUIRE_LOCALES=1)";     \
            }                                                                                      \
            GTEST_SKIP() << "locale " << (Name) << " is not generated on this machine";            \
        }                                                                                          \
    } while (false)
