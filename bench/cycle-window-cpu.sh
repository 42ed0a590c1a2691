#!/usr/bin/env bash
# The running program's share of one core with the cycle window closed and open, at 100 % and
# 200 % zoom, each over SECONDS (default 20) in a private Xvfb with a private HOME, at the
# default speed. Prints one line per case: zoom, window, per cent of a core.
# Usage: bench/cycle-window-cpu.sh PROGRAM [SECONDS]
set -euo pipefail
program=$1; seconds=${2:-20}
command -v Xvfb >/dev/null || { echo "Xvfb is not installed"; exit 1; }
work=$(mktemp -d)
fifo=$work/display; mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 2560x1440x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$work"' EXIT
read -r -t 30 display <"$fifo" || { echo "Xvfb did not start"; exit 1; }
ticks=$(getconf CLK_TCK)
busy() { awk '{print $14 + $15}' "/proc/$1/stat"; } # user + system time in clock ticks
for zoom in 1 2; do
    for open in false true; do
        home=$work/home-$zoom-$open
        mkdir -p "$home/.config/carb-engine"
        # Running in the background too: no window manager makes the main window active.
        printf '[view]\nzoom=%s\n\n[cycleWindow]\nopen=%s\n\n[simulation]\nbackground=true\n' \
            "$zoom" "$open" \
            >"$home/.config/carb-engine/carb-engine.ini"
        env -i PATH="$PATH" HOME="$home" XDG_CONFIG_HOME="$home/.config" \
            XDG_RUNTIME_DIR="$work" DISPLAY=":$display" LANG=C.UTF-8 "$program" &
        pid=$!
        sleep 3 # start-up and the window's first cycle
        before=$(busy $pid)
        sleep "$seconds"
        after=$(busy $pid)
        kill $pid; wait $pid 2>/dev/null || true
        awk -v z="$zoom" -v o="$open" -v d=$((after - before)) -v t="$ticks" -v s="$seconds" \
            'BEGIN { printf "zoom %d%%  cycle window %-5s  %.1f %% of a core\n", z * 100, o, 100 * d / t / s }'
    done
done
