#!/usr/bin/env bash
# Starts a private Xvfb, runs the X11 smoke harness against the program in it, stops Xvfb.
set -euo pipefail
harness=$1; program=$2; shot=${3:-}
command -v Xvfb >/dev/null || { echo "Xvfb is not installed"; exit 1; }
fifo=$(mktemp -u); mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -f "$fifo"' EXIT
read -r -t 30 display <"$fifo" || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$display"
"$harness" "$program" "$shot"
