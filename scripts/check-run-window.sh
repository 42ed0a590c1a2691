#!/usr/bin/env bash
# The README's run command as a new user gives it: scripts/run.sh builds the simulator and its
# window appears. Runs it under a private Xvfb with a home of its own (tests/app/x11-launch.sh),
# waits for the main window to be shown (up to 10 minutes, for a first build), then closes it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
if [ "${1:-}" != --in-x ]; then
    exec tests/app/x11-launch.sh 1024x768 "$PWD/scripts/check-run-window.sh" --in-x
fi
folder=$2
log=$folder/run.log
scripts/run.sh >"$log" 2>&1 &
program=$!
trap 'kill "$program" 2>/dev/null || true; wait "$program" 2>/dev/null || true' EXIT
for _ in $(seq 1200); do
    if ! kill -0 "$program" 2>/dev/null; then
        cat "$log" >&2
        echo "check-run-window: scripts/run.sh ended before its window was shown" >&2
        exit 1
    fi
    info=$(xwininfo -name MainForm 2>/dev/null || true)
    if grep -q 'Map State: IsViewable' <<<"$info"; then
        size=$(awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }' <<<"$info")
        echo "check-run-window: scripts/run.sh shows the window MainForm, $size"
        exit 0
    fi
    sleep 0.5
done
cat "$log" >&2
echo "check-run-window: no window MainForm after 10 minutes" >&2
exit 1
