#!/usr/bin/env bash
# The built carb-engine-cli as a shell runs it: output that cannot be written, and arguments a
# script might pass by mistake. Each case gives its exit status and what standard error says.
#   program-output.sh CLI
set -uo pipefail
cli=${1:?usage: program-output.sh CLI}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# check NAME STATUS ERR_PATTERN OUT_MODE: compares the run just made (status in $status,
# streams in $work/out and $work/err) with what is expected. OUT_MODE is "empty" or "any".
check() {
    local name=$1 want=$2 pattern=$3 out_mode=$4
    local lines
    lines=$(wc -l <"$work/err")
    [ "$status" -eq "$want" ] || fail "$name: status $status, expected $want"
    if [ -n "$pattern" ]; then
        [ "$lines" -eq 1 ] || fail "$name: $lines lines on standard error, expected 1"
        grep -qE -- "$pattern" "$work/err" || fail "$name: standard error '$(head -c 200 "$work/err")'"
        [ "$(wc -c <"$work/err")" -lt 200 ] || fail "$name: standard error is not one short line"
    else
        [ ! -s "$work/err" ] || fail "$name: unexpected standard error '$(head -c 200 "$work/err")'"
    fi
    if [ "$out_mode" = empty ] && [ -s "$work/out" ]; then
        fail "$name: something on standard output for bad input"
    fi
    echo "ok: $name"
}

big=(trace --steps 10000000)

"$cli" "${big[@]}" >/dev/full 2>"$work/err"
status=$?
: >"$work/out"
check "full device" 1 '^carb-engine-cli: cannot write output: No space left on device$' any

"$cli" "${big[@]}" >&- 2>"$work/err"
status=$?
check "closed standard output" 1 '^carb-engine-cli: cannot write output: Bad file descriptor$' any

# The reader goes after one line; with SIGPIPE ignored only the write error can stop the run.
(
    trap '' PIPE
    "$cli" "${big[@]}" 2>"$work/err" | head -1 >"$work/out"
    echo "${PIPESTATUS[0]}" >"$work/status"
)
status=$(cat "$work/status")
check "reader gone, SIGPIPE ignored" 1 '^carb-engine-cli: cannot write output: Broken pipe$' any
[ "$(cat "$work/out")" = "step,stroke,angle,omega,energy,temperature,moles,pressure,volume,piston,time,period,efficiency,notified" ] ||
    fail "reader gone: head did not get the header"

# run NAME STATUS ERR_PATTERN ARGS...: a run into files.
run() {
    local name=$1 want=$2 pattern=$3
    shift 3
    "$cli" "$@" >"$work/out" 2>"$work/err"
    status=$?
    check "$name" "$want" "$pattern" "$([ "$want" -eq 0 ] && echo any || echo empty)"
}

long=$(printf '7%.0s' $(seq 100000))
run "newline in an argument" 2 "got '6\\\\x0a7'$" cycle --compression $'6\n7'
run "100000-character argument" 2 "7\\.\\.\\. is out of range" cycle --compression "$long"
run "100000-character option" 2 "^carb-engine-cli: unknown option '--7+\\.\\.\\.' for 'cycle'$" \
    cycle "--$long" 6
run "hexadecimal real" 2 "expected a number, got '0x6'" cycle --compression 0x6
run "plus real" 0 "" cycle --compression +6
run "plus whole number" 0 "" trace --steps +5
run "tiny number in range" 0 "" cycle --advance 1e-4950
run "tiny number out of range" 2 "1e-4950 is out of range" cycle --compression 1e-4950

if [ "$failures" -gt 0 ]; then
    echo "$failures failure(s)" >&2
    exit 1
fi
