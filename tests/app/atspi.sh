#!/usr/bin/env bash
# Reads the program through the accessibility bus a screen reader uses. A harness of
# x11-launch.sh (which gives it a private Xvfb, HOME and XDG folders):
#   atspi.sh PROGRAM FOLDER CLIENT LANGUAGE COLUMNS
# Starts a private D-Bus session with the AT-SPI bus and registry, the program in LANGUAGE ("ru"
# or "en") with the accessibility bridge on, and CLIENT (atspi_read.py) against it, which
# expects COLUMNS columns in the journal table.
set -euo pipefail
program=$1; folder=$2; client=$3; language=$4; columns=$5
for tool in dbus-daemon /usr/libexec/at-spi-bus-launcher /usr/bin/python3; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "python3-pyatspi is not installed"; exit 1; }
work=$(mktemp -d -p "$folder")
pids=()
stop() {
    # The program first, then the buses it talks to.
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
}
trap stop EXIT
mkdir -p "$XDG_CONFIG_HOME/carb-engine"
printf '[view]\nlanguage=%s\n' "$language" >"$XDG_CONFIG_HOME/carb-engine/carb-engine.ini"
mkfifo "$work/address"
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/address" \
    >"$work/dbus.log" 2>&1 &
pids+=($!)
read -r -t 30 address <"$work/address" || {
    echo "dbus-daemon did not start:"; cat "$work/dbus.log"; exit 1
}
export DBUS_SESSION_BUS_ADDRESS=$address
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids+=($!)
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
# On a loaded machine the program has twice been refused by a display that had just taken
# xdpyinfo; such a start is the server's fault, not the program's, and is made again.
for attempt in 1 2 3; do
    "$program" >"$work/program.log" 2>&1 &
    pid=$!
    # Until its window shows or it gives up: a loaded server has kept a client waiting for
    # seconds before refusing it.
    for _ in $(seq 300); do
        kill -0 "$pid" 2>/dev/null || break
        xdotool search --pid "$pid" >/dev/null 2>&1 && break
        grep -q 'could not connect to display' "$work/program.log" && break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null || ! grep -q 'could not connect to display' "$work/program.log"; then
        break
    fi
    wait "$pid" 2>/dev/null || true
    echo "atspi: the program could not connect to $DISPLAY (attempt $attempt)"
    xdpyinfo >/dev/null 2>&1 || echo "atspi: $DISPLAY takes no client either"
done
pids+=("$pid")
status=0
/usr/bin/python3 -B "$client" "$language" "${pids[-1]}" "$columns" || status=$?
if [ "$status" -ne 0 ]; then
    echo "--- the program's output:"; cat "$work/program.log"
fi
exit "$status"
