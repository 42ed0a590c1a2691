#!/usr/bin/env bash
# Harness of x11-launch.sh: the workspace's screen test under openbox in the launcher's X server.
#   x11-workspace.sh TESTS FOLDER
set -euo pipefail
tests=$1; folder=$2
command -v openbox >/dev/null || { echo "openbox is not installed"; exit 1; }
wm=
trap '[ -n "$wm" ] && { kill "$wm" 2>/dev/null || true; wait "$wm" 2>/dev/null || true; }' EXIT
# A window manager announces itself on the root window. A loaded machine starts it slowly, and
# once in a while it cannot reach a display that has just started: then it is started again.
up=
for attempt in 1 2 3; do
    openbox --sm-disable >"$folder/openbox.log" 2>&1 &
    wm=$!
    for _ in $(seq 400); do
        if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
            up=1
            break 2
        fi
        kill -0 "$wm" 2>/dev/null || break
        sleep 0.1
    done
    echo "openbox did not start (attempt $attempt):"
    cat "$folder/openbox.log"
    kill "$wm" 2>/dev/null || true
    wait "$wm" 2>/dev/null || true
    wm=
done
[ -n "$up" ] || exit 1
QT_QPA_PLATFORM=xcb CARB_REAL_SCREEN=1 "$tests" --gtest_filter='WorkspaceScreenTest.*'
