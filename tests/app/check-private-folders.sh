#!/usr/bin/env bash
# Run by x11-launch.sh as its harness: check-private-folders.sh CALLER_HOME FOLDER
# Every place the program keeps settings, data, caches or temporary files lies inside FOLDER,
# none inside the caller's home, and an X server answers on DISPLAY.
set -euo pipefail
caller=$1; folder=$2
status=0
for name in HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME XDG_RUNTIME_DIR \
    TMPDIR; do
    value=${!name:-}
    case $value in
    "$folder"/*) [ -d "$value" ] || { echo "$name=$value is not a folder"; status=1; } ;;
    *) echo "$name=$value is not inside $folder"; status=1 ;;
    esac
    case $value in "$caller" | "$caller"/*) echo "$name=$value is the caller's"; status=1 ;; esac
done
[ "$(stat -c %a "$XDG_RUNTIME_DIR")" = 700 ] || { echo "XDG_RUNTIME_DIR is not private"; status=1; }
xdpyinfo >/dev/null 2>&1 || xdotool getdisplaygeometry >/dev/null ||
    { echo "no X server on $DISPLAY"; status=1; }
[ "$status" -eq 0 ] && echo "private-folders: ok"
exit "$status"
