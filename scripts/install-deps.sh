#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, and the locales the
# tests switch to. Quick and quiet when everything is already there; uses sudo when not root.
# scripts/packages.txt lists the packages (Debian 12 names); scripts/packages-CODENAME.txt, for
# the release /etc/os-release names, adjusts the list: "-name" drops a package, "name" adds one.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
codename=$(. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}")
# The locales whose number formats the tests check (decimal comma), besides C.UTF-8.
locales=(ru_RU.UTF-8 de_DE.UTF-8)

entries() { grep -v -E '^\s*(#|$)' "$1" | awk '{ print $1 }'; }
mapfile -t wanted < <(entries "$here/packages.txt")
override=$here/packages-$codename.txt
if [ -n "$codename" ] && [ -f "$override" ]; then
  mapfile -t dropped < <(entries "$override" | sed -n 's/^-//p')
  mapfile -t added < <(entries "$override" | grep -v '^-' || true)
  mapfile -t wanted < <(printf '%s\n' "${wanted[@]}" | grep -vxF -f <(printf '%s\n' "${dropped[@]}" "") ||
    true)
  wanted+=("${added[@]}")
fi
missing=()
for pkg in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done
# locale -a spells them ru_RU.utf8.
have_locale() { locale -a 2>/dev/null | grep -qix "${1%%.*}.utf-\?8"; }
absent=()
for name in "${locales[@]}"; do
  have_locale "$name" || absent+=("$name")
done
[ ${#missing[@]} -eq 0 ] && [ ${#absent[@]} -eq 0 ] && exit 0
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "install-deps: run as root or install sudo" >&2; exit 1; }
  sudo=(sudo)
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
fi
for name in "${absent[@]}"; do
  echo "Generating the locale $name"
  "${sudo[@]}" localedef -i "${name%%.*}" -c -f UTF-8 -A /usr/share/locale/locale.alias "$name"
  have_locale "$name" || { echo "install-deps: the locale $name is still missing" >&2; exit 1; }
done
