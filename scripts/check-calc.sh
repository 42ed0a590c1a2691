#!/bin/sh
# Opens the data files in LibreOffice Calc (headless) as a teacher on a Russian desktop would and
# checks that every numeric cell holds the value to 15 significant digits:
#   - the spreadsheet form (semicolons, decimal comma), imported with the system's locale, once
#     with Semicolon alone ticked and once with Calc's default separators (Comma, Semicolon and
#     Tab), which split at the decimal commas unless the fields holding them are quoted;
#   - the exact CSV, imported with the Language "English (USA)" the README advises.
# Needs soffice (libreoffice-calc or libreoffice-calc-nogui), which the build does not; exits
# 77 (skipped) without it. Usage: scripts/check-calc.sh [BUILD_DIR]   (default build/release)
set -eu

build=${1:-build/release}
cli=$build/src/cli/carb-engine-cli
form=$build/tests/ui/carb-spreadsheet-form
for program in "$cli" "$form"; do
    [ -x "$program" ] || { echo "check-calc: $program not built" >&2; exit 1; }
done
command -v soffice >/dev/null 2>&1 || { echo "check-calc: soffice not installed, skipped"; exit 77; }
command -v python3 >/dev/null 2>&1 || { echo "check-calc: python3 needed" >&2; exit 1; }
# The Russian locale decides the decimal separator of the spreadsheet form and of Calc.
locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$' ||
    { echo "check-calc: locale ru_RU.UTF-8 not generated" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
mkdir -p "$HOME"
export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 LANGUAGE=ru

"$cli" trace --steps 2200 --advance 1 > "$work/trace.csv" # has a "2;3" and exponents
"$cli" sweep compression > "$work/sweep-compression.csv"
"$cli" sweep advance > "$work/sweep-advance.csv"
"$cli" loop --compression 10 > "$work/loop.csv"

# Calc's CSV import options: separators ("/" between several), text delimiter, UTF-8 (76), from
# line 1, column formats, language (empty: the locale's), quoted fields as text, detect special
# numbers. 44/59/9 is what the Text Import dialog ticks on a fresh profile.
convert() { # infilter-options input output-folder
    mkdir -p "$3"
    soffice "-env:UserInstallation=file://$work/profile" --headless \
        "--infilter=Text - txt - csv (StarCalc):$1" --convert-to xlsx --outdir "$3" "$2" \
        >"$work/soffice.log" 2>&1 || { cat "$work/soffice.log" >&2; exit 1; }
}

status=0
for name in trace sweep-compression sweep-advance loop; do
    "$form" "$work/$name.csv" "$work/$name-sheet.csv"
    convert "59,34,76,1,,,false,false" "$work/$name-sheet.csv" "$work/sheet"
    convert "44/59/9,34,76,1,,,false,false" "$work/$name-sheet.csv" "$work/sheet-default"
    convert "44,34,76,1,,1033,false,false" "$work/$name.csv" "$work/exact"
    python3 - "$work/$name.csv" "$work/sheet/$name-sheet.xlsx" "$work/sheet-default/$name-sheet.xlsx" \
        "$work/exact/$name.xlsx" <<'PY' ||
import csv, decimal, re, sys, zipfile

def column(ref):
    index = 0
    for ch in re.match(r"[A-Z]+", ref).group(0):
        index = index * 26 + ord(ch) - 64
    return index - 1

def cells(path):
    # Calc's own record of each cell (xlsx: the value it holds, 15 significant digits).
    book = zipfile.ZipFile(path)
    strings = re.findall(r"<si>(?:<t[^>]*>|<r>.*?<t[^>]*>)([^<]*)<", book.read("xl/sharedStrings.xml").decode()) \
        if "xl/sharedStrings.xml" in book.namelist() else []
    rows = {}
    sheet = book.read("xl/worksheets/sheet1.xml").decode()
    for ref, kind, value in re.findall(r'<c r="([A-Z]+[0-9]+)"[^>]*?t="(\w+)"[^>]*>(?:<v>([^<]*)</v>)?', sheet):
        r = int(re.search(r"[0-9]+", ref).group(0)) - 1
        text = strings[int(value)] if kind == "s" and value else value
        rows.setdefault(r, {})[column(ref)] = (kind, value, text)
    return rows

def near15(value, want):
    got, exact = digits15(value), digits15(want)
    unit = decimal.Decimal(1).scaleb(exact.adjusted() - 14) if exact else decimal.Decimal(0)
    return abs(got - exact) <= unit

def number(field):
    try:
        return decimal.Decimal(field) if field and field not in ("true", "false") else None
    except decimal.InvalidOperation:
        return None

def digits15(value):
    # The value to 15 significant digits, halves to even, as a comparable Decimal.
    context = decimal.Context(prec=15, rounding=decimal.ROUND_HALF_EVEN)
    return context.plus(decimal.Decimal(value))

exact = list(csv.reader(open(sys.argv[1], newline="")))
bad = 0
checked = 0
last_digit = 0
forms = ((sys.argv[2], "spreadsheet form, Semicolon"),
         (sys.argv[3], "spreadsheet form, Comma+Semicolon+Tab"), (sys.argv[4], "exact CSV"))
for path, label in forms:
    table = cells(path)
    first = table.get(0, {}).get(0, (None, None, ""))[2]
    if label.startswith("spreadsheet form") and first not in ("Шаг", "Точка"):
        bad += 1
        print(f"{label}: the header reads {first!r}, not the Russian column name")
    for r, fields in enumerate([exact[0]] + exact[1:]):
        # A field split in two leaves cells beyond the last column.
        extra = [c for c in table.get(r, {}) if c >= len(fields)]
        if extra:
            bad += 1
            if bad <= 5:
                print(f"{label}: row {r} has {max(extra) + 1} cells, not {len(fields)}")
    for r, fields in enumerate(exact[1:], start=1):
        for c, field in enumerate(fields):
            want = number(field)
            kind, value, text = table.get(r, {}).get(c, (None, None, ""))
            if want is None:
                if field and text != field and kind != "b":
                    bad += 1
                    if bad <= 5:
                        print(f"{label}: row {r} column {c}: text {field!r} became {text!r}")
                continue
            checked += 1
            if kind == "n" and label == "exact CSV" and near15(value, want):
                # Calc reads 21 digits to about 15: one unit in the 15th digit is its own rounding.
                last_digit += digits15(value) != digits15(want)
                continue
            if kind != "n" or digits15(value) != digits15(want):
                bad += 1
                if bad <= 5:
                    print(f"{label}: row {r} column {c}: {field} became {kind} {value or text!r}")
print(f"{sys.argv[1].rsplit('/', 1)[-1]}: {checked} numeric cells checked (three imports), "
      f"{bad} wrong; exact CSV: {last_digit} one unit off in the 15th digit")
sys.exit(1 if bad else 0)
PY
        status=1
done
exit $status
