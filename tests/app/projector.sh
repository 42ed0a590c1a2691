#!/usr/bin/env bash
# Starts a private 1920 x 1080 Xvfb, runs the projector harness against the program in it with a
# folder of its own, stops Xvfb.
set -euo pipefail
harness=$1; program=$2
command -v Xvfb >/dev/null || { echo "Xvfb is not installed"; exit 1; }
command -v xdotool >/dev/null || { echo "xdotool is not installed"; exit 1; }
folder=$(mktemp -d)
fifo=$(mktemp -u); mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$fifo" "$folder"' EXIT
read -r -t 30 display <"$fifo" || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$display"
"$harness" "$program" "$folder"
