#!/usr/bin/env bash
# Builds the Debian package from a preset (release, or the one given as the argument),
# checks its programs are hardened, installs it on this machine with apt,
# checks what it installed (the tool on PATH, the manual page, the desktop entry, the
# AppStream metadata, the lesson file type and setups), then removes and purges it and checks
# that none of its files is left.
# Needs root or sudo and changes the machine's package set, so it is meant for CI and
# throw-away machines. Safe to run again: a carb-engine left installed is purged first.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

app_id=org.carbengine.Simulator
# The preset whose build is packaged; CI passes the one it has already built.
preset=${1:-release}
build=build/$preset
work=$(mktemp -d)
installed=no
result=FAIL

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "check-package: run as root or install sudo" >&2; exit 1; }
    sudo=(sudo)
fi
as_root() { "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive "$@"; }

say() { echo "check-package: $*"; }
die() {
    echo "check-package: error: $*" >&2
    exit 1
}

is_installed() {
    dpkg-query -W -f='${Status}' carb-engine 2>/dev/null | grep -q 'ok installed'
}

purge() {
    as_root apt-get purge -y -q carb-engine >"$work/purge.log" 2>&1 ||
        { cat "$work/purge.log" >&2; return 1; }
}

finish() {
    local status=$?
    if [ "$installed" = yes ] && is_installed; then
        say "purging the package after the failure"
        purge || true
    fi
    rm -rf "$work"
    [ "$status" -eq 0 ] || result=FAIL
    echo "check-package: $result"
    exit "$status"
}
trap finish EXIT
trap 'echo "check-package: error: line $LINENO: $BASH_COMMAND failed" >&2' ERR

# Hints are advice (Education and Science are both main categories); errors and warnings fail.
validate_desktop() {
    local report
    report=$(desktop-file-validate "$1" 2>&1) || die "desktop-file-validate rejects $1: $report"
    if grep -v ': hint: ' <<<"$report" | grep -q .; then
        die "desktop-file-validate complains about $1: $report"
    fi
}

# Debian images for containers often keep dpkg from unpacking manual pages.
man_pages_excluded() {
    cat /etc/dpkg/dpkg.cfg /etc/dpkg/dpkg.cfg.d/* 2>/dev/null |
        grep -qE '^[[:space:]]*path-exclude[[:space:]=]+/usr/share/man(/|\*|[[:space:]]|$)'
}

# --- build ---------------------------------------------------------------------------------
scripts/install-deps.sh
say "building the $preset preset"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -- -j"$(nproc)"
rm -f "$build"/carb-engine_*.deb
(cd "$build" && cpack -G DEB) >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; die "cpack failed"; }
debs=("$build"/carb-engine_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    die "expected one carb-engine_*.deb in $build"
fi
deb=$PWD/${debs[0]}
say "built $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB"

# --- the package's own fields ------------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
version=$(dpkg-parsechangelog -l packaging/changelog.Debian -S Version)
[ "$(field Package)" = carb-engine ] || die "the package is not named carb-engine"
[ "$(field Version)" = "$version" ] || die "package version $(field Version), changelog $version"
[ "$(field Section)" = education ] || die "the section is not education"
[ -n "$(field Maintainer)" ] || die "no maintainer"
depends=$(field Depends)
contents=$(dpkg-deb -c "$deb" | awk '{ print $NF }' | sed 's|^\./|/|')
with_gui=no
grep -qx /usr/bin/carb-engine <<<"$contents" && with_gui=yes
required=(fonts-liberation2 libc6 libstdc++6)
[ "$with_gui" = yes ] && required+=(libqt6core6 libqt6widgets6 libqt6charts6 qt6-translations-l10n)
# Debian 13 renamed libraries for the 64-bit time_t transition: libqt6core6 is libqt6core6t64.
for dependency in "${required[@]}"; do
    tr ',|' '\n\n' <<<"$depends" | awk '{ print $1 }' | grep -qxF -e "$dependency" -e "${dependency}t64" ||
        die "Depends lacks $dependency: $depends"
done
say "depends: $depends"
[ "$with_gui" = yes ] || say "note: this build has no carb-engine window program; desktop files not checked"

# --- hardening -------------------------------------------------------------------------------
# Debian's usual hardening, read from the packaged programs' ELF headers with binutils' readelf:
# a position-independent executable, full RELRO with immediate binding, the stack protector.
# A fortified call shows only where the compiler could check one, so the build's own commands
# show that every unit was compiled with _FORTIFY_SOURCE.
check_hardening() {
    local program=$1 name symbols fortified
    name=${program#"$work/unpacked"}
    readelf -hW "$program" | grep -qE 'Type:[[:space:]]+DYN' ||
        die "$name is not a position-independent executable"
    readelf -dW "$program" | grep -qE '\(FLAGS_1\).*[[:space:]]PIE' || die "$name is not marked PIE"
    readelf -lW "$program" | grep -q GNU_RELRO || die "$name has no RELRO segment"
    readelf -dW "$program" | grep -qE '\(BIND_NOW\)|\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*[[:space:]]NOW' ||
        die "$name does not bind its symbols at start-up (BIND_NOW)"
    symbols=$(readelf --dyn-syms -W "$program")
    grep -qE '[[:space:]]__stack_chk_fail(@|$)' <<<"$symbols" || die "$name has no stack protector"
    fortified=$(grep -oE '__[a-z0-9_]+_chk(@|$)' <<<"$symbols" | tr -d @ | grep -vx __stack_chk_fail |
        sort -u | paste -sd ' ' || true)
    say "$name: PIE, RELRO, BIND_NOW, stack protector; fortified calls: ${fortified:-none to check}"
}
dpkg-deb -x "$deb" "$work/unpacked"
programs=("$work"/unpacked/usr/bin/*)
[ -e "${programs[0]}" ] || die "the package has no programs in /usr/bin"
for program in "${programs[@]}"; do
    check_hardening "$program"
done
commands=$(grep '"command"' "$build/compile_commands.json") || die "no compile commands in $build"
for flag in -D_FORTIFY_SOURCE=2 -fstack-protector-strong; do
    missing=$(grep -cvF -- "$flag" <<<"$commands" || true)
    [ "$missing" -eq 0 ] || die "$missing of the build's units were compiled without $flag"
done
say "every one of the build's $(wc -l <<<"$commands") units: -D_FORTIFY_SOURCE=2 -fstack-protector-strong"

# --- install ---------------------------------------------------------------------------------
if is_installed; then
    say "purging the carb-engine installed before this check"
    purge
fi
installed=yes
if ! as_root apt-get install -y -q "$deb" >"$work/install.log" 2>&1; then
    say "install failed; updating the package lists and trying again"
    as_root apt-get update -q >/dev/null
    as_root apt-get install -y -q "$deb" >"$work/install.log" 2>&1 ||
        { cat "$work/install.log" >&2; die "apt-get install failed"; }
fi
if grep -E '^(W|E): |dpkg: warning' "$work/install.log"; then
    die "warnings while installing"
fi
is_installed || die "carb-engine is not installed after apt-get install"
dpkg -L carb-engine >"$work/files"
say "installed $(grep -c . "$work/files") paths"

# Every file of the package is on disk, except those dpkg was told to skip.
while read -r path; do
    [ -e "$path" ] && continue
    case $path in /usr/share/man/*) man_pages_excluded && continue ;; esac
    die "$path is listed by dpkg -L but missing"
done <"$work/files"

# --- the command-line tool from PATH ---------------------------------------------------------
clean_path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
cli=$(cd "$work" && env -i PATH=$clean_path sh -c 'command -v carb-engine-cli') ||
    die "carb-engine-cli is not on PATH"
[ "$cli" = /usr/bin/carb-engine-cli ] || die "PATH finds $cli, not the packaged /usr/bin/carb-engine-cli"
(cd "$work" && env -i PATH=$clean_path carb-engine-cli sweep compression) >"$work/sweep.csv" ||
    die "carb-engine-cli sweep compression failed"
[ "$(head -n 1 "$work/sweep.csv")" = x,label,parameter,started,calls,efficiency,value,peak_temperature,exhaust_temperature,ideal_efficiency ] ||
    die "unexpected header: $(head -n 1 "$work/sweep.csv")"
values=$(tail -n +2 "$work/sweep.csv" | cut -d, -f7 | tr '\n' ' ')
[ "$values" = "52 61 66 70 73 75 77 79 " ] || die "unexpected sweep values: $values"
say "carb-engine-cli sweep compression: $values"
for program in /usr/bin/carb-engine-cli $([ "$with_gui" = yes ] && echo /usr/bin/carb-engine); do
    if ldd "$program" | grep 'not found'; then
        die "$program needs libraries the package does not depend on"
    fi
done

# --- manual page -------------------------------------------------------------------------------
page=/usr/share/man/man1/carb-engine-cli.1.gz
grep -qx "$page" "$work/files" || die "dpkg -L does not list $page"
if [ -e "$page" ]; then
    found=$(man -w carb-engine-cli) || die "man -w carb-engine-cli finds nothing"
    [ "$found" = "$page" ] || die "man -w carb-engine-cli finds $found, not $page"
    say "man -w carb-engine-cli: $found"
elif man_pages_excluded; then
    say "note: dpkg is set to skip /usr/share/man here; the page is in the package but not on disk"
else
    die "$page is missing"
fi

# --- desktop entry and metadata ------------------------------------------------------------
if [ "$with_gui" = yes ]; then
    entry=/usr/share/applications/$app_id.desktop
    metainfo=/usr/share/metainfo/$app_id.metainfo.xml
    for path in "$entry" "$metainfo" /usr/share/icons/hicolor/scalable/apps/$app_id.svg \
        /usr/share/icons/hicolor/48x48/apps/$app_id.png /usr/share/mime/packages/$app_id.xml \
        /usr/share/carb-engine/lessons/projector.carb-lesson \
        /usr/share/carb-engine/lessons/research.carb-lesson; do
        [ -f "$path" ] || die "$path is not installed"
    done
    # shared-mime-info's trigger adds the lesson type to the system's database.
    if command -v update-mime-database >/dev/null; then
        [ -f /usr/share/mime/application/x-carb-lesson.xml ] ||
            die "the MIME database does not know application/x-carb-lesson after the install"
        say "the MIME database knows application/x-carb-lesson (*.carb-lesson)"
    fi
    validate_desktop "$entry"
    scripts/appstream-validate.sh validate "$metainfo" >"$work/appstream.log" 2>&1 ||
        { cat "$work/appstream.log" >&2; die "appstreamcli rejects $metainfo"; }
    say "desktop-file-validate and appstreamcli validate --no-net accept the installed files"
fi

# --- removal -----------------------------------------------------------------------------------
as_root apt-get remove -y -q carb-engine >"$work/remove.log" 2>&1 ||
    { cat "$work/remove.log" >&2; die "apt-get remove failed"; }
is_installed && die "carb-engine is still installed after apt-get remove"
installed=no
# With no configuration files, removing already forgets the package; purge what remains.
dpkg_status() { dpkg-query -W -f='${Status}' carb-engine 2>/dev/null || true; }
case $(dpkg_status) in
"" | *" not-installed") ;;
*) purge || die "apt-get purge failed" ;;
esac
case $(dpkg_status) in
"" | *" not-installed") ;;
*) die "dpkg still knows carb-engine after purge: $(dpkg_status)" ;;
esac

# Files must be gone; a directory may stay only if it is not empty or another package owns it.
left=()
while read -r path; do
    if [ -d "$path" ] && [ ! -L "$path" ]; then
        [ -z "$(ls -A "$path")" ] && ! dpkg -S "$path" >/dev/null 2>&1 && left+=("$path/")
    elif [ -e "$path" ] || [ -L "$path" ]; then
        left+=("$path")
    fi
done <"$work/files"
[ ${#left[@]} -eq 0 ] || die "left behind after purge: ${left[*]}"
say "removed and purged; nothing of the package is left"
result=PASS
