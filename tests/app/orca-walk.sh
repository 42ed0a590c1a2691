#!/usr/bin/env bash
# The blind student's lab walked with Orca, as a transcript (not a test):
#   orca-walk.sh PROGRAM DISPLAY LANGUAGE OUT
# Starts Xvfb on :DISPLAY with a private HOME, XDG folders and TMPDIR, and runs orca.sh with
# orca_walk.py as its client; the Markdown transcript goes to OUT.
set -euo pipefail
program=$1; display=$2; language=$3; out=$4
here=$(cd "$(dirname "$0")" && pwd)
folder=$(mktemp -d)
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
    TMPDIR=$folder/tmp ORCA_WALK_OUT=$out PYTHONPATH=$here
unset XAUTHORITY SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do xdpyinfo -display ":$display" >/dev/null 2>&1 && break; sleep 0.1; done
export DISPLAY=":$display"
"$here/orca.sh" "$program" "$folder" "$here/orca_walk.py" "$language"
ls -l "$folder/tmp" >>"$out" 2>&1 || true
