#!/usr/bin/env bash
# Renders packaging/icons/tessara.svg into the PNGs beside it, one per size of the hicolor
# icon theme that the package fills and the window carries. Run it after changing the SVG
# and commit the PNGs with it: builds then need no SVG renderer. Needs rsvg-convert
# (Debian package librsvg2-bin), which it installs when missing.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v rsvg-convert >/dev/null; then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends librsvg2-bin
fi

for size in 16 24 32 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" packaging/icons/tessara.svg \
    --output "packaging/icons/tessara-$size.png"
done
ls -l packaging/icons/*.png
