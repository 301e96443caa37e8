#!/usr/bin/env bash
# Renders the dialogs on Qt's offscreen platform (no display needed) into
# docs/screenshots/: main-dialog.png, advice-dialog.png, about-box.png,
# explain-dialog.png (讲解 for KMnO4+HCl), explain-substance.png (讲解 of 胆矾
# alone), word-equation.png (a word equation balanced) and check-dialog.png
# (检查 of a misprinted equation).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh build
build=${KORVEL_BUILD_DIR:-build}
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake --preset app -B "$build" >/dev/null
fi
cmake --build "$build" --target korvel_screenshots

runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" "$build/ui/korvel_screenshots" docs/screenshots
