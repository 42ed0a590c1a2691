#!/usr/bin/env bash
# Instructions per engine step, counted by valgrind's callgrind: the same count on any machine
# and under any load, where engine_bench's times move with both. Each kind of step (the engine
# as it is, its fault check alone, its unguarded twin, the straightforward step) in each stroke,
# as engine_bench takes them; prints kind, stroke, instructions per step.
# Usage: bench/engine-step-instructions.sh [ENGINE_BENCH] (default build/release/bench/engine_bench)
# valgrind computes the x87 unit's arithmetic in 64-bit doubles, so a step's branches may now and
# then go another way than on the processor: the counts are a yardstick, not a trace.
set -euo pipefail
bench=${1:-build/release/bench/engine_bench}
command -v valgrind >/dev/null || { echo "valgrind is not installed"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Whole strokes: sixteen engines take turns, and a stroke is about 250 steps.
steps=${STEPS:-40000}
for kind in guarded checked unguarded plain; do
    for stroke in 1 2 3 4; do
        out=$work/$kind.$stroke
        valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect='*StepAt<*' \
            "$bench" --steps "$kind" "$stroke" "$steps" >/dev/null 2>&1
        awk -v kind="$kind" -v stroke="$stroke" -v steps="$steps" '
            /^summary:/ { printf "%-10s %d %8.1f\n", kind, stroke, $2 / steps }' "$out"
    done
done
