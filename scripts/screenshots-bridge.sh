#!/usr/bin/env bash
# Draws the 双线桥 and 单线桥 of KMnO4+HCl with korvel-cli --bridge and
# --single-bridge, and renders them as the README shows them:
# docs/screenshots/bridge-double.png and bridge-single.png.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh pictures
build=${KORVEL_BUILD_DIR:-build}
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake --preset cli -B "$build" >/dev/null
fi
cmake --build "$build" --target korvel-cli

pictures=$(mktemp -d)
trap 'rm -rf "$pictures"' EXIT
"$build/cli/korvel-cli" --bridge="$pictures/double.svg" --single-bridge="$pictures/single.svg" \
  'KMnO4+HCl=KCl+MnCl2+Cl2+H2O' >/dev/null
for kind in double single; do
  rsvg-convert --zoom=1.5 "$pictures/$kind.svg" -o "docs/screenshots/bridge-$kind.png"
done
