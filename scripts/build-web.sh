#!/usr/bin/env bash
# Builds the web page: the engine compiled to WebAssembly with emscripten and
# the static site around it, in dist/tamsio-web/ (copy that folder to any
# static web host). Installs what is missing first (scripts/setup.sh web).
# Extra arguments go to CMake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! scripts/setup.sh web; then
  echo "web: emscripten or chromium cannot be installed (scripts/setup.sh web failed)" >&2
  exit 1
fi
# Debian's emscripten finds its optimiser's JavaScript modules only here.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
build=${KORVEL_WEB_BUILD_DIR:-build-web}
cmake --preset web -B "$build" "$@" >/dev/null
cmake --build "$build" --target korvel_site -j2

dist=dist/tamsio-web
rm -rf "$dist"
mkdir -p dist
cp -r "$build/web/site" "$dist"
echo "Built $dist/:" $(ls "$dist")
