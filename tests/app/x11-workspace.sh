#!/usr/bin/env bash
# Harness of x11-launch.sh: the workspace's screen test under openbox in the launcher's X server.
#   x11-workspace.sh TESTS FOLDER
set -euo pipefail
tests=$1; folder=$2
command -v openbox >/dev/null || { echo "openbox is not installed"; exit 1; }
openbox --sm-disable >"$folder/openbox.log" 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true; wait "$wm" 2>/dev/null || true' EXIT
# A window manager announces itself on the root window.
# Up to a minute: a loaded machine starts it slowly.
for _ in $(seq 600); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { echo "openbox did not start"; exit 1; }
QT_QPA_PLATFORM=xcb CARB_REAL_SCREEN=1 "$tests" --gtest_filter='WorkspaceScreenTest.*'
