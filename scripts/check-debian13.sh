#!/usr/bin/env bash
# Proves the project on Debian 13 (trixie) from a Debian 12 machine: a minimal trixie root made
# with debootstrap from the machine's own Debian mirror, then inside it the README's test command,
# the warnings-as-errors build with its tests, the window under Xvfb, and the Debian package
# built, installed with apt, checked and purged.
#   scripts/check-debian13.sh          uses (or makes) the root under /var/cache/carb-engine
#   CARB_TRIXIE_ROOT=DIR scripts/check-debian13.sh
#   CARB_TRIXIE_FRESH=1 ...            throws the cached root away and makes a new one
# Needs root (debootstrap, chroot, mounts). The root is kept between runs: it is remade only when
# its stamp is missing or it no longer works.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
root=${CARB_TRIXIE_ROOT:-/var/cache/carb-engine/trixie}
stamp=$root/.carb-engine-root
tree=/srv/carb-engine
say() { echo "check-debian13: $*"; }
die() {
    echo "check-debian13: error: $*" >&2
    exit 1
}
[ "$(id -u)" -eq 0 ] || die "run as root (debootstrap, chroot and mounts need it)"
if ! command -v debootstrap >/dev/null; then
    say "installing debootstrap"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap \
        >/dev/null || die "debootstrap cannot be installed"
fi

# The mirror this machine already uses for its own release, so the root comes from the same
# registry: the first Debian source of that release, not its security archive.
mirror() {
    local release uri
    release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    uri=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null | awk -v release="$release" '
        /^[[:space:]]*$/ { u = "" }
        /^URIs:/ { u = $2 }
        /^Suites:/ && u != "" && (" " $0 " ") ~ (" " release " ") { print u; exit }')
    [ -n "$uri" ] || uri=$(grep -hE "^deb\s.*\s$release(\s|$)" /etc/apt/sources.list \
        /etc/apt/sources.list.d/*.list 2>/dev/null | grep -v security | awk '{ print $2; exit }')
    echo "${uri:-http://deb.debian.org/debian}"
}

mounted=()
unmount_all() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount -l "${mounted[i]}" 2>/dev/null || true
    done
    mounted=()
}
trap unmount_all EXIT
mount_in_root() {
    local type=$1 source=$2 target=$root$3
    mkdir -p "$target"
    if [ "$type" = bind ]; then
        mount --bind "$source" "$target"
    else
        mount -t "$type" "$source" "$target"
    fi
    mounted+=("$target")
}
# Mounts a killed run left behind, deepest first.
unmount_stale() {
    { findmnt -rn -o TARGET | grep -E "^$root(/|$)" || true; } | sort -r | while read -r target; do
        umount -l "$target" || true
    done
}
mount_all() {
    unmount_stale
    mount_in_root proc proc /proc
    mount_in_root sysfs sys /sys
    mount_in_root bind /dev /dev
    mount_in_root devpts devpts /dev/pts
    mount_in_root tmpfs tmpfs /dev/shm
}

# Runs a command in the root as a fresh login would: no locale, no variables of the caller.
in_root() {
    chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        HOME=/root TERM=dumb DEBIAN_FRONTEND=noninteractive "$@"
}

root_works() {
    [ -f "$stamp" ] && [ -x "$root/usr/bin/apt-get" ] &&
        chroot "$root" apt-get --version >/dev/null 2>&1 &&
        [ -z "$(chroot "$root" dpkg --audit 2>/dev/null)" ]
}

make_root() {
    local from
    from=$(mirror)
    say "making a fresh trixie root in $root from $from"
    unmount_stale
    rm -rf --one-file-system "$root"
    mkdir -p "$root"
    debootstrap --variant=minbase trixie "$root" "$from" >"$root.debootstrap.log" 2>&1 ||
        { tail -n 30 "$root.debootstrap.log" >&2; die "debootstrap failed"; }
    rm -f "$root.debootstrap.log"
    echo "deb $from trixie main" >"$root/etc/apt/sources.list"
    echo "trixie from $from, $(date -u +%FT%TZ)" >"$stamp"
}

started=$(date +%s)
if [ "${CARB_TRIXIE_FRESH:-0}" = 1 ] || ! root_works; then
    make_root
else
    say "reusing the trixie root in $root ($(cat "$stamp"))"
fi
mount_all
# A copy of the source tree without its builds, so the two releases never share a build folder.
rm -rf "${root:?}$tree"
mkdir -p "$root$tree"
tar -C "$here" --exclude=./build* --exclude=./.git -cf - . | tar -C "$root$tree" -xf -
in_root apt-get update -qq
in_root "$tree/scripts/install-deps.sh"
say "root ready after $(($(date +%s) - started)) s"

# Sets the caller's locale aside, as on a fresh machine: the suite must not depend on it.
in_root sh -c "cd $tree && CARB_REQUIRE_LOCALES=1 scripts/test.sh"
in_root sh -c "cd $tree && cmake --preset ci >/dev/null && cmake --build --preset ci -- -j$(nproc) \
    && CARB_REQUIRE_LOCALES=1 ctest --preset ci -j$(nproc) --output-on-failure"
in_root "$tree/scripts/check-run-window.sh"
in_root "$tree/scripts/check-package.sh" ci
say "Debian 13: test.sh, the ci preset, run.sh's window and the package pass" \
    "($(($(date +%s) - started)) s)"
