#!/usr/bin/env bash
# Sets up what is missing, builds the benchmarks optimised, and prints the table.
# Extra arguments go to Google Benchmark (e.g. --benchmark_filter=Search).
# With --hard-inputs first, runs the hard-input generator instead, the other
# arguments its own (e.g. --hard-inputs --search --seconds 600 --top 20).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh test
build=${KORVEL_BENCH_BUILD_DIR:-build-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVEL_BUILD_UI=OFF -DKORVEL_BUILD_TESTS=OFF \
  -DKORVEL_BUILD_BENCHMARKS=ON >/dev/null
if [[ "${1:-}" == --hard-inputs ]]; then
  cmake --build "$build" --target korvel_hard_inputs
  exec "$build/bench/korvel_hard_inputs" "${@:2}"
fi
cmake --build "$build" --target korvel_bench
"$build/bench/korvel_bench" --benchmark_min_time=0.2 "$@"
