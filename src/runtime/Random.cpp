/*
 * Draws whole numbers from one Mersenne Twister shared by seeding and drawing.
 */
#include "runtime/Random.h"

#include <chrono>
#include <random>

namespace {

std::mt19937_64& Generator() {
    // Built on first use with a fixed seed, so without Randomize or RandSeed each run draws the
    // same sequence.
    static std::mt19937_64 Engine{0x5EEDu};
    return Engine;
}

} // namespace

void Randomize() {
    const auto Now = std::chrono::system_clock::now().time_since_epoch();
    RandSeed(static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(Now).count()));
}

void RandSeed(std::uint64_t Seed) { Generator().seed(Seed); }

std::int32_t Random(std::int32_t Range) {
    if (Range <= 0) {
        return 0;
    }
    // Both bounds are included: Range 6 gives 0 to 5.
    std::uniform_int_distribution<std::int32_t> Uniform(0, Range - 1);
    return Uniform(Generator());
}
