#!/usr/bin/env bash
# Builds the hard-input generator optimised and climbs towards the slowest
# inputs from the known slow ones, printing the slowest it finds with their
# CPU time. Arguments go to korvel_hard_inputs, e.g.
#   scripts/hard-inputs.sh --seconds 600 --seed 3 --top 20 [EQUATION...]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh test
build=${KORVEL_BENCH_BUILD_DIR:-build-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVEL_BUILD_UI=OFF -DKORVEL_BUILD_TESTS=OFF \
  -DKORVEL_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" --target korvel_hard_inputs
"$build/bench/korvel_hard_inputs" "$@"
