#!/usr/bin/env bash
# Makes res/korvel.ico (icon 132 of the Windows build) from res/korvel.png:
# 16 x 16 and 32 x 32 in 16 colours, and 48 x 48 and 64 x 64 in true colour
# (pixels doubled, not smoothed) for high-DPI screens.
set -euo pipefail
cd "$(dirname "$0")/.."
convert=/usr/bin/convert
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Thin lines vanish at 16 x 16 unless half-covered pixels stay opaque.
"$convert" res/korvel.png -filter box -resize 16x16 -channel A -threshold 20% +channel "$work/16.png"
"$convert" res/korvel.png -filter point -resize 48x48 "$work/48.png"
"$convert" res/korvel.png -filter point -resize 64x64 "$work/64.png"
"$convert" "$work/16.png" -colors 16 -type PaletteAlpha res/korvel.png -colors 16 \
  "$work/48.png" "$work/64.png" res/korvel.ico
