#!/usr/bin/env bash
# Builds the simulator (optimised) and starts it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -- -j"$(nproc)" >/dev/null
if [ -x build/release/src/app/carb-engine ]; then
  exec build/release/src/app/carb-engine "$@"
fi
echo "Built everything; the main window is not there yet. Try build/release/src/cli/carb-engine-cli --help"
