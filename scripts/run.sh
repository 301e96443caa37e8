#!/usr/bin/env bash
# Sets up what is missing, builds, and starts the balancer.
#   scripts/run.sh               opens the dialog (needs a display)
#   scripts/run.sh EQUATION...   balances on the command line instead
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh build
build=${KORVEL_BUILD_DIR:-build}
cmake --preset app -B "$build" >/dev/null
cmake --build "$build"
if [[ $# -gt 0 ]]; then
  exec "$build/cli/korvel-cli" "$@"
fi
# Without a display the dialog says so in one line and points to korvel-cli.
exec "$build/ui/korvel"
