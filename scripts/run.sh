#!/usr/bin/env bash
# Builds the simulator (optimised) and starts it. Arguments go to the program.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/install-deps.sh
echo "Building the simulator in build/release ..."
cmake --preset release >/dev/null
cmake --build --preset release --target carb-engine carb-engine-cli -- -j"$(nproc)" >/dev/null
exec build/release/src/app/carb-engine "$@"
