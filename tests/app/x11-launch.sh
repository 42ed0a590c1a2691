#!/usr/bin/env bash
# The one launcher of every test that starts the program in a real X server:
#   x11-launch.sh WIDTHxHEIGHT HARNESS PROGRAM [ARGUMENTS...]
# Starts a private Xvfb of that size and runs HARNESS PROGRAM FOLDER [ARGUMENTS...] in it, where
# FOLDER is a temporary folder of its own that holds HOME, the XDG folders and TMPDIR: the program
# never reads or writes the caller's settings, and whatever it writes goes away with the folder.
# The caller's locale is passed on as it is: the harness must work under any of them.
set -euo pipefail
screen=$1; harness=$2; program=$3; shift 3
command -v Xvfb >/dev/null || { echo "Xvfb is not installed"; exit 1; }
command -v xdotool >/dev/null || { echo "xdotool is not installed"; exit 1; }
folder=$(mktemp -d)
fifo=$folder/display
xvfb=
stop() {
    [ -n "$xvfb" ] && { kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; }
    rm -rf "$folder"
}
trap stop EXIT
mkdir -p "$folder"/{home,config,data,cache,state,tmp}
mkdir -m 700 "$folder/runtime"
export HOME=$folder/home XDG_CONFIG_HOME=$folder/config XDG_DATA_HOME=$folder/data \
    XDG_CACHE_HOME=$folder/cache XDG_STATE_HOME=$folder/state XDG_RUNTIME_DIR=$folder/runtime \
    TMPDIR=$folder/tmp
unset XAUTHORITY SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS
mkfifo "$fifo"
# A server that names its display but takes no client (seen once in a loaded CI run: the program
# could not connect) is replaced by a fresh one.
for attempt in 1 2 3; do
    Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    xvfb=$!
    read -r -t 30 display <"$fifo" || { echo "Xvfb did not start"; exit 1; }
    ready=
    for _ in $(seq 50); do
        if xdpyinfo -display ":$display" >/dev/null 2>&1; then
            ready=1
            break
        fi
        sleep 0.1
    done
    [ -n "$ready" ] && break
    echo "x11-launch: display :$display takes no client (attempt $attempt); starting another"
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    xvfb=
    [ "$attempt" -lt 3 ] || { echo "Xvfb takes no client"; exit 1; }
done
export DISPLAY=":$display"
"$harness" "$program" "$folder" "$@"
