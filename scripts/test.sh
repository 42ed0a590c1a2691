#!/usr/bin/env bash
# Builds everything and runs the whole test suite.
#   scripts/test.sh            optimised build
#   scripts/test.sh ci         with warnings as errors: optimised with GCC, optimised with Clang,
#                              then under AddressSanitizer + UndefinedBehaviorSanitizer
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/install-deps.sh
# install-deps.sh has made the locales the tests switch to: a missing one is a failure here,
# never a skipped test.
export CARB_REQUIRE_LOCALES=1
presets=(release)
if [ "${1:-}" = ci ]; then
  presets=(ci ci-clang ci-sanitize)
  scripts/check-format.sh
fi
for preset in "${presets[@]}"; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -- -j"$(nproc)"
  ctest --preset "$preset"
done
