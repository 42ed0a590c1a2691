#!/usr/bin/env bash
# Hears the program through the Orca screen reader. A harness of x11-launch.sh (which gives it a
# private Xvfb, HOME and XDG folders):
#   orca.sh PROGRAM FOLDER CLIENT LANGUAGE
# Starts a private D-Bus session with the AT-SPI bus and registry, a window manager, the program
# in LANGUAGE ("ru" or "en") with the accessibility bridge on, and Orca under the same locale
# with speech-dispatcher's dummy output and its debug log; then CLIENT (orca_speech.py) presses
# keys and reads what Orca spoke from that log.
set -euo pipefail
program=$1; folder=$2; client=$3; language=$4
for tool in dbus-daemon /usr/libexec/at-spi-bus-launcher /usr/bin/python3 orca speech-dispatcher \
    openbox; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
# The spoken lines it waits for, and the launcher that keeps other engineers' Orcas alive, are
# those of Orca 43 (Debian 12); another Orca speaks and starts otherwise: the test is skipped.
orca_version=$(orca --version 2>/dev/null | grep -oE '[0-9]+\.[0-9.]+' | head -n 1 || true)
case $orca_version in
    43.*) ;;
    *) echo "skipped: Orca ${orca_version:-unknown} is not the Orca 43 these lines are heard from"
       exit 77 ;;
esac
work=$(mktemp -d -p "$folder")
pids=()
stop() {
    # Orca and the program first, then the buses they talk to.
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    # speech-dispatcher was started by Orca's client and lives in this test's runtime folder.
    if [ -f "$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid" ]; then
        kill "$(cat "$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid")" 2>/dev/null || true
    fi
}
trap stop EXIT
case $language in
    ru) export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 LANGUAGE=ru ;;
    *) export LANG=C.UTF-8 LC_ALL=C.UTF-8 LANGUAGE=en ;;
esac
mkdir -p "$XDG_CONFIG_HOME/carb-engine" "$XDG_CONFIG_HOME/speech-dispatcher"
printf '[view]\nlanguage=%s\n' "$language" >"$XDG_CONFIG_HOME/carb-engine/carb-engine.ini"
# No sound card: every voice is the dummy module's, and nothing needs audio.
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'CONF'
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
LanguageDefaultModule "ru" "dummy"
LanguageDefaultModule "en" "dummy"
CONF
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
# A window manager gives the focus to the windows the program opens, as a desktop does. It must
# own the screen before the program maps its window: openbox leaves a window it finds already
# mapped without the focus, and Orca then has nothing to present. On a loaded machine openbox was
# once seen failing to open the display that took the other clients: it is started again.
wm=
for attempt in 1 2 3; do
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm=$!
    for _ in $(seq 300); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break 2
        kill -0 "$wm" 2>/dev/null || break
        sleep 0.1
    done
    kill "$wm" 2>/dev/null || true
    wait "$wm" 2>/dev/null || true
    wm=
    echo "orca.sh: the window manager did not start (attempt $attempt):"
    cat "$work/openbox.log"
done
[ -n "$wm" ] || exit 1
pids+=("$wm")
export QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
"$program" >"$work/program.log" 2>&1 &
pid=$!
pids+=("$pid")
status=0
/usr/bin/python3 -B "$client" "$language" "$pid" "$work" || status=$?
if [ "$status" -ne 0 ]; then
    echo "--- the program's output:"; cat "$work/program.log"
    echo "--- the last of Orca's log:"; tail -n 60 "$work/orca.log" 2>/dev/null || true
fi
exit "$status"
