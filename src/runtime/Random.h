#pragma once

#include <cstdint>

// The program's one pseudo-random generator.

// Seeds it from the clock, so that runs differ.
void Randomize();
// Seeds it with a fixed value, for repeatable runs and tests.
void RandSeed(std::uint64_t Seed);
// A uniformly distributed whole number 0 .. Range - 1; 0 when Range <= 0.
std::int32_t Random(std::int32_t Range);
