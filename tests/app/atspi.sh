#!/usr/bin/env bash
# Reads the program through the accessibility bus a screen reader uses: a private Xvfb, a private
# D-Bus session with the AT-SPI bus and registry, the program in language $3 ("ru" or "en") with
# a folder of its own, and atspi_read.py as the client.
set -euo pipefail
program=$1; client=$2; language=$3
for tool in Xvfb xdotool dbus-daemon /usr/libexec/at-spi-bus-launcher /usr/bin/python3; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "python3-pyatspi is not installed"; exit 1; }
folder=$(mktemp -d)
pids=()
cleanup() {
    # The program first, then the buses it talks to, then the X server.
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    rm -rf "$folder"
}
trap cleanup EXIT
export HOME=$folder/home XDG_CONFIG_HOME=$folder/config XDG_DATA_HOME=$folder/data \
       XDG_CACHE_HOME=$folder/cache XDG_RUNTIME_DIR=$folder/run
mkdir -p "$HOME" "$XDG_CONFIG_HOME/carb-engine" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
printf '[view]\nlanguage=%s\n' "$language" >"$XDG_CONFIG_HOME/carb-engine/carb-engine.ini"
fifo=$folder/display; mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
pids+=($!)
read -r -t 30 display <"$fifo" || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$display"
fifo=$folder/address; mkfifo "$fifo"
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$fifo" >"$folder/dbus.log" 2>&1 &
pids+=($!)
read -r -t 30 address <"$fifo" || { echo "dbus-daemon did not start:"; cat "$folder/dbus.log"; exit 1; }
export DBUS_SESSION_BUS_ADDRESS=$address
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids+=($!)
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
"$program" >"$folder/program.log" 2>&1 &
pids+=($!)
status=0
/usr/bin/python3 "$client" "$language" "${pids[-1]}" || status=$?
if [ "$status" -ne 0 ]; then
    echo "--- the program's output:"; cat "$folder/program.log"
fi
exit "$status"
