#!/bin/sh
# Renders the application icon's PNG sizes from its SVG drawings into icons/hicolor/.
# The PNGs are committed, so this runs only after a drawing changed:
#   packaging/render-icons.sh      or      cmake --build <build> --target carb-render-icons
# Needs rsvg-convert (Debian librsvg2-bin).
set -eu
icons=$(cd "$(dirname "$0")/icons" && pwd)
id=org.carbengine.Simulator
command -v rsvg-convert >/dev/null || { echo "render-icons: rsvg-convert is missing (apt-get install librsvg2-bin)" >&2; exit 1; }
for size in 16 22 24 32 48 64 128 256; do
  out=$icons/hicolor/${size}x${size}/apps/$id.png
  mkdir -p "$(dirname "$out")"
  # The small sizes have drawings of their own on whole pixels; 22 is the middle of the
  # 24 pixel drawing, cut out 1:1 rather than scaled.
  case $size in
    16) rsvg-convert -w 16 -h 16 "$icons/$id-16.svg" -o "$out" ;;
    22) rsvg-convert -w 24 -h 24 --page-width 22 --page-height 22 --left=-1 --top=-1 \
          "$icons/$id-24.svg" -o "$out" ;;
    24) rsvg-convert -w 24 -h 24 "$icons/$id-24.svg" -o "$out" ;;
    *) rsvg-convert -w "$size" -h "$size" "$icons/$id.svg" -o "$out" ;;
  esac
  echo "rendered $out"
done
