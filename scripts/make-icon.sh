#!/usr/bin/env bash
# Makes the program's icons from the two pictures drawn by hand: res/korvel.png
# (32 x 32, pixel by pixel) and res/korvel.svg (the same balance as a vector).
# - res/icons/korvel-N.png for the desktop's hicolor theme: 16 from the pixel
#   drawing (a vector drawn that small blurs its thin lines), 22, 24 and 48 to
#   256 from the vector; 32 is res/korvel.png itself.
# - res/korvel.ico (icon 132 of the Windows build): 16 x 16 and 32 x 32 in 16
#   colours, 48 x 48 and 64 x 64 in true colour from the vector.
# Needs ImageMagick and rsvg-convert (Debian: imagemagick, librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/.."
convert=/usr/bin/convert
for tool in "$convert" rsvg-convert; do
  command -v "$tool" >/dev/null || { echo "make-icon: $tool is missing" >&2; exit 1; }
done
mkdir -p res/icons
# Thin lines vanish at 16 x 16 unless half-covered pixels stay opaque.
"$convert" res/korvel.png -filter box -resize 16x16 -channel A -threshold 20% +channel -strip res/icons/korvel-16.png
for size in 22 24 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" res/korvel.svg -o res/icons/korvel-$size.png
done
"$convert" res/icons/korvel-16.png -colors 16 -type PaletteAlpha res/korvel.png -colors 16 \
  res/icons/korvel-48.png res/icons/korvel-64.png res/korvel.ico
