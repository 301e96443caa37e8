#!/usr/bin/env bash
# Sets up what is missing, builds, and starts the balancer: the dialog when a
# display is available, otherwise the command-line tool on the given equations.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh build
build=${KORVEL_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVEL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build"
if [[ -x "$build/ui/korvel" ]]; then
  exec "$build/ui/korvel" "$@"
fi
exec "$build/cli/korvel-cli" "$@"
