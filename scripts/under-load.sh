#!/usr/bin/env bash
# Runs a command while the machine's cores are kept busy, as on a loaded machine:
#   scripts/under-load.sh COMMAND [ARGUMENTS...]
# One busy loop per core (CARB_LOAD_JOBS, by default nproc), each one ending by itself after
# CARB_LOAD_LIMIT seconds (by default 1200) and all stopped as soon as the command ends, however
# it ends. The command's status is the script's.
set -uo pipefail
jobs=${CARB_LOAD_JOBS:-$(nproc)}
limit=${CARB_LOAD_LIMIT:-1200}
[ "$#" -gt 0 ] || { echo "usage: under-load.sh COMMAND [ARGUMENTS...]" >&2; exit 2; }
burners=()
command=
stop() {
    local pid
    [ -z "$command" ] || kill "$command" 2>/dev/null || true
    for pid in "${burners[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${burners[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    burners=()
}
trap stop EXIT
trap 'exit 130' INT TERM
for ((i = 0; i < jobs; i++)); do
    timeout "$limit" sh -c 'while :; do :; done' &
    burners+=($!)
done
echo "under-load: $jobs busy loops (for $limit s at most) beside: $*"
# In the background, so that a signal to this script is handled at once, not after the command.
"$@" &
command=$!
wait "$command"
status=$?
command=
exit "$status"
