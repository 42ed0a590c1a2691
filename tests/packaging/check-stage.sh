#!/usr/bin/env bash
# Checks of the installed layout, run by CTest (see packaging/CMakeLists.txt):
#   check-stage.sh stage      installs the build into $CARB_STAGE with prefix /usr
#   check-stage.sh layout     every file where the desktop and man expect it, and nothing else
#   check-stage.sh manpage    the pages render cleanly and document the tool's whole usage
#   check-stage.sh desktop    the desktop entry validates and points at what is installed
#   check-stage.sh metainfo   the AppStream metadata validates and agrees with the entry
#   check-stage.sh mime       the lesson file type is known by its name and opens in the program
# The environment gives CARB_STAGE, CARB_CMAKE, CARB_BUILD, CARB_GUI (ON/OFF),
# CARB_APP_ID and CARB_VERSION.
set -euo pipefail
: "${CARB_STAGE:?}" "${CARB_GUI:?}" "${CARB_APP_ID:?}" "${CARB_VERSION:?}"
root=$CARB_STAGE/usr
id=$CARB_APP_ID
icon_sizes=(16 22 24 32 48 64 128 256)
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

with_gui() {
    case ${CARB_GUI^^} in ON | 1 | TRUE | YES) return 0 ;; esac
    return 1
}

need_tool() {
    command -v "$1" >/dev/null || {
        echo "FAIL: $1 is missing (Debian package $2, listed in scripts/packages.txt)" >&2
        exit 1
    }
}

# Manual pages and the changelog are listed without the .gz the build adds when it has gzip.
expected_files() {
    echo bin/carb-engine-cli
    echo share/man/man1/carb-engine-cli.1
    echo share/doc/carb-engine/copyright
    echo share/doc/carb-engine/changelog.Debian
    local lab
    for lab in "$(dirname "$0")"/../../labs/*.carb-lab; do
        echo "share/carb-engine/labs/$(basename "$lab")"
    done
    if with_gui; then
        echo bin/carb-engine
        echo share/man/man1/carb-engine.1
        echo "share/applications/$id.desktop"
        echo "share/metainfo/$id.metainfo.xml"
        echo "share/icons/hicolor/scalable/apps/$id.svg"
        echo "share/mime/packages/$id.xml"
        echo share/carb-engine/lessons/projector.carb-lesson
        echo share/carb-engine/lessons/research.carb-lesson
        for size in "${icon_sizes[@]}"; do
            echo "share/icons/hicolor/${size}x${size}/apps/$id.png"
        done
    fi
}

installed_files() {
    (cd "$root" && find . ! -type d | sed -e 's|^\./||' -e 's|^\(share/.*\)\.gz$|\1|')
}

manpage() { # the installed file of page $1 (name.section)
    local page=$root/share/man/man1/$1
    [ -e "$page.gz" ] && page=$page.gz
    echo "$page"
}

# Width and height from a PNG's IHDR chunk.
png_size() {
    local width height
    width=$(od -An -tu1 -j16 -N4 "$1" | awk '{ print (($1 * 256 + $2) * 256 + $3) * 256 + $4 }')
    height=$(od -An -tu1 -j20 -N4 "$1" | awk '{ print (($1 * 256 + $2) * 256 + $3) * 256 + $4 }')
    echo "${width}x${height}"
}

check_stage() {
    : "${CARB_CMAKE:?}" "${CARB_BUILD:?}"
    rm -rf "$CARB_STAGE"
    DESTDIR=$CARB_STAGE "$CARB_CMAKE" --install "$CARB_BUILD" --prefix /usr
}

check_layout() {
    need_tool dpkg-parsechangelog dpkg-dev
    [ -d "$root" ] || { fail "nothing installed under $root"; return; }
    local missing extra
    missing=$(comm -23 <(expected_files | sort) <(installed_files | sort))
    extra=$(comm -13 <(expected_files | sort) <(installed_files | sort))
    [ -z "$missing" ] || fail "not installed: ${missing//$'\n'/ }"
    [ -z "$extra" ] || fail "installed but not expected: ${extra//$'\n'/ }"

    local program
    for program in "$root"/bin/*; do
        if [ ! -f "$program" ] || [ ! -x "$program" ]; then
            fail "$program is not an executable file"
        fi
    done
    local writable
    writable=$(find "$root" -perm -o+w ! -type l)
    [ -z "$writable" ] || fail "world-writable: $writable"

    local packed
    while read -r packed; do
        gzip -t "$packed" || fail "$packed is not a valid gzip file"
    done < <(find "$root/share" -name '*.gz')
    # The package's version is the project's with Debian revision 1; its changelog says so.
    local changelog=$root/share/doc/carb-engine/changelog.Debian
    [ -e "$changelog.gz" ] && changelog=$changelog.gz
    local version
    version=$(zcat -f "$changelog" | dpkg-parsechangelog -l - -S Version) ||
        fail "dpkg-parsechangelog cannot read $changelog"
    [ "$version" = "$CARB_VERSION-1" ] ||
        fail "the changelog's latest entry is for '$version', not $CARB_VERSION-1"
    if with_gui; then
        local size file
        for size in "${icon_sizes[@]}"; do
            file=$root/share/icons/hicolor/${size}x${size}/apps/$id.png
            [ -f "$file" ] || continue
            [ "$(png_size "$file")" = "${size}x${size}" ] ||
                fail "$file is $(png_size "$file"), not ${size}x${size}"
        done
        file=$root/share/icons/hicolor/scalable/apps/$id.svg
        grep -q '<svg[^>]*viewBox=' "$file" || fail "$file is not an SVG drawing with a viewBox"
    fi
}

# man renders the page without warnings, as Debian's checks run it.
check_renders() {
    local output
    output=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
        man --warnings -E UTF-8 -l -Tutf8 -Z "$1" 2>&1 >/dev/null) || fail "man cannot render $1"
    [ -z "$output" ] || fail "warnings rendering $1: $output"
}

check_manpage() {
    need_tool man man-db
    local pages=(carb-engine-cli)
    with_gui && pages+=(carb-engine)
    local name page source
    for name in "${pages[@]}"; do
        page=$(manpage "$name.1")
        [ -e "$page" ] || { fail "no manual page $name.1"; continue; }
        [ "$(man -M "$root/share/man" -w "$name")" -ef "$page" ] ||
            fail "man does not find $name in $root/share/man"
        check_renders "$page"
        source=$(zcat -f "$page")
        grep -qx "\.TH ${name^^} 1 [0-9-]* \"carb-engine $CARB_VERSION\" \"User Commands\"" \
            <<<"$source" || fail "$name.1: the .TH line does not name carb-engine $CARB_VERSION"
    done

    # Everything the tool's usage names is documented: commands, options and output columns.
    source=$(zcat -f "$(manpage carb-engine-cli.1)")
    local usage word
    usage=$("$root/bin/carb-engine-cli" --help)
    for word in $(grep -oE '^  carb-engine-cli [a-z]+' <<<"$usage" | awk '{ print $2 }'); do
        grep -qE "^\.BR? \"?$word( |\"|$)" <<<"$source" || fail "command $word is not documented"
    done
    for word in $(grep -oE -- '--[a-z]+' <<<"$usage" | sort -u); do
        grep -qF -- "${word//-/\\-}" <<<"$source" || fail "option $word is not documented"
    done
    for word in $(grep -oE '[a-z_][a-z0-9_]*(,[a-z_][a-z0-9_]*)+' <<<"$usage" | tr , '\n' | sort -u); do
        grep -qx "\.B $word" <<<"$source" || fail "output column $word is not documented"
    done
    local status
    for status in 0 1 2; do
        sed -n '/^\.SH "EXIT STATUS"/,/^\.SH/p' <<<"$source" | grep -qx "\.B $status" ||
            fail "exit status $status is not documented"
    done
}

desktop_key() { # the value of key $1 in the desktop entry
    sed -n "s/^$1=//p" "$root/share/applications/$id.desktop"
}

check_desktop() {
    need_tool desktop-file-validate desktop-file-utils
    local entry=$root/share/applications/$id.desktop report
    [ -f "$entry" ] || { fail "no desktop entry $entry"; return; }
    # Hints (such as Education and Science both being main categories) are advice only.
    report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
    grep -vE ': hint: ' <<<"$report" | grep . && fail "desktop-file-validate complains"

    local key program
    for key in Exec TryExec; do
        program=$(desktop_key $key | awk '{ print $1 }')
        [ -x "$root/bin/$program" ] || fail "$key=$program is not an installed program"
    done
    [ "$(desktop_key Icon)" = "$id" ] || fail "Icon is not $id"
    [ "$(desktop_key Terminal)" = false ] || fail "Terminal is not false"
    for key in 'Name\[ru\]' 'Comment\[ru\]' 'Keywords\[ru\]' Name Comment Keywords; do
        [ -n "$(desktop_key "$key")" ] || fail "the entry has no ${key//\\/}"
    done
    local category
    for category in Education Science Physics; do
        grep -qE "(^|;)$category;" <<<"$(desktop_key Categories)" ||
            fail "Categories lacks $category"
    done
}

check_metainfo() {
    need_tool appstreamcli appstream
    need_tool dpkg-parsechangelog dpkg-dev
    local data=$root/share/metainfo/$id.metainfo.xml
    [ -f "$data" ] || { fail "no metadata $data"; return; }
    # Strict: infos and warnings fail too; only pedantic notes (the capital in the id) pass, and
    # the notes appstream-validate.sh names (no homepage; 0.16 not knowing <developer>).
    local validate
    validate=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts" && pwd)/appstream-validate.sh
    "$validate" validate --strict "$data" || fail "appstreamcli rejects $data"
    "$validate" validate-tree --strict "$CARB_STAGE" || fail "appstreamcli rejects the tree"

    local element
    for element in name summary description developer project_license metadata_license \
        launchable provides categories content_rating screenshots releases; do
        grep -q "<${element}[ >]" "$data" || fail "the metadata has no <$element>"
    done

    grep -q "<id>$id</id>" "$data" || fail "the component id is not $id"
    local launchable
    launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$data")
    if [ "$launchable" != "$id.desktop" ] || [ ! -f "$root/share/applications/$launchable" ]; then
        fail "launchable '$launchable' is not the installed desktop entry"
    fi
    local binary binaries
    binaries=$(sed -n 's|.*<binary>\(.*\)</binary>.*|\1|p' "$data")
    [ -n "$binaries" ] || fail "the metadata provides no binaries"
    for binary in $binaries; do
        [ -x "$root/bin/$binary" ] || fail "provided binary $binary is not installed"
    done
    # The release is the one the Debian changelog names, on the same day.
    local changelog=$root/share/doc/carb-engine/changelog.Debian day
    [ -e "$changelog.gz" ] && changelog=$changelog.gz
    day=$(date -u -d "$(zcat -f "$changelog" | dpkg-parsechangelog -l - -S Date)" +%F)
    grep -q "<release version=\"$CARB_VERSION\" date=\"$day\"" "$data" ||
        fail "no release entry for version $CARB_VERSION dated $day, as in the changelog"
}

# The MIME database built from the package's XML alone, as update-mime-database builds the
# system's: the type is known, *.carb-lesson names it, and the desktop entry opens it.
check_mime() {
    need_tool update-mime-database shared-mime-info
    local xml=$root/share/mime/packages/$id.xml type=application/x-carb-lesson share log
    [ -f "$xml" ] || { fail "no MIME package $xml"; return; }
    share=$(mktemp -d)
    mkdir -p "$share/mime/packages"
    cp "$xml" "$share/mime/packages/"
    # The folder searched, so that the tool has nothing to warn of but the package itself.
    log=$(XDG_DATA_HOME=$share XDG_DATA_DIRS=$share update-mime-database "$share/mime" 2>&1) ||
        fail "update-mime-database: $log"
    [ -z "$log" ] || fail "update-mime-database complains: $log"
    [ -f "$share/mime/$type.xml" ] || fail "the database has no $type"
    grep -qxF "50:$type:*.carb-lesson" "$share/mime/globs2" || fail "*.carb-lesson does not name $type"
    grep -qE "(^|;)$type;" <<<"$(desktop_key MimeType)" || fail "the desktop entry does not open $type"
    grep -qE ' %[fFuU]( |$)' <<<"$(desktop_key Exec)" || fail "Exec does not take the file opened"
    rm -rf "$share"
    local lesson
    for lesson in "$root"/share/carb-engine/lessons/*.carb-lesson; do
        grep -q '"format": "carb-engine-lesson"' "$lesson" || fail "$lesson is not a lesson file"
    done
}

case ${1:-} in
stage) check_stage ;;
layout) check_layout ;;
manpage) check_manpage ;;
desktop) check_desktop ;;
metainfo) check_metainfo ;;
mime) check_mime ;;
*)
    echo "usage: $0 stage|layout|manpage|desktop|metainfo|mime" >&2
    exit 2
    ;;
esac
if [ "$failures" -ne 0 ]; then
    echo "$1: $failures check(s) failed" >&2
    exit 1
fi
echo "$1: ok"
