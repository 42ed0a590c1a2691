#!/usr/bin/env bash
# The running program's share of one core with the cycle window (or, given journalWindow, the
# journal window) closed and open, at 100 % and 200 % zoom, each over SECONDS (default 20) in a
# private Xvfb with a private HOME, at the default speed and at 100 steps a frame. Prints one
# line per case: zoom, steps, window, per cent of a core.
# Usage: bench/cycle-window-cpu.sh PROGRAM [SECONDS] [cycleWindow|journalWindow]
# ZOOMS="2" and SPEEDS="100" in the environment measure those cases only.
set -euo pipefail
program=$1; seconds=${2:-20}; window=${3:-cycleWindow}
case $window in
    cycleWindow) key=F9 ;;
    journalWindow) key=ctrl+j ;;
    *) echo "unknown window $window"; exit 1 ;;
esac
command -v Xvfb >/dev/null || { echo "Xvfb is not installed"; exit 1; }
command -v xdotool >/dev/null || { echo "xdotool is not installed"; exit 1; }
work=$(mktemp -d)
fifo=$work/display; mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 2560x1440x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$work"' EXIT
read -r -t 30 display <"$fifo" || { echo "Xvfb did not start"; exit 1; }
ticks=$(getconf CLK_TCK)
busy() { awk '{print $14 + $15}' "/proc/$1/stat"; } # user + system time in clock ticks
for zoom in ${ZOOMS:-1 2}; do
  for speed in ${SPEEDS:-default 100}; do
    for open in false true; do
        home=$work/home-$zoom-$speed-$open
        mkdir -p "$home/.config/carb-engine"
        # Running in the background too: no window manager makes the main window active.
        # The window is opened by its key once the speed is set, so that at 200 % it cannot
        # lie over the «С» bar the click below finds.
        printf '[view]\nzoom=%s\n\n[simulation]\nbackground=true\n' "$zoom" \
            >"$home/.config/carb-engine/carb-engine.ini"
        env -i PATH="$PATH" HOME="$home" XDG_CONFIG_HOME="$home/.config" \
            XDG_RUNTIME_DIR="$work" DISPLAY=":$display" LANG=C.UTF-8 "$program" &
        pid=$!
        sleep 3 # start-up and the window's first cycle
        if [ "$speed" = 100 ]; then
            # «С» to its end: a click in the middle of the track bar gives it the keys.
            main=$(DISPLAY=":$display" xdotool search --onlyvisible --pid $pid --name . | head -n 1)
            DISPLAY=":$display" xdotool mousemove --window "$main" $((444 * zoom)) $((24 * zoom + 252 * zoom)) \
                click 1 key End
            sleep 1
        fi
        if [ "$open" = true ]; then
            main=$(DISPLAY=":$display" xdotool search --onlyvisible --pid $pid --name . | head -n 1)
            DISPLAY=":$display" xdotool windowfocus --sync "$main" key "$key"
            sleep 2 # the window's first layout and drawing
            shown=$(DISPLAY=":$display" xdotool search --onlyvisible --pid $pid --name . | wc -l)
            [ "$shown" -ge 2 ] || echo "warning: $window did not open"
        fi
        before=$(busy $pid)
        sleep "$seconds"
        after=$(busy $pid)
        kill $pid; wait $pid 2>/dev/null || true
        awk -v z="$zoom" -v o="$open" -v d=$((after - before)) -v t="$ticks" -v s="$seconds" \
            -v w="$window" -v v="$speed" \
            'BEGIN { printf "zoom %d%%  steps %-7s  %s open %-5s  %.1f %% of a core\n", z * 100, v, w, o, 100 * d / t / s }'
    done
  done
done
