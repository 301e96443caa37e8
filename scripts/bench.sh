#!/usr/bin/env bash
# Sets up what is missing, builds the benchmarks optimised, and prints the table.
# Extra arguments go to Google Benchmark (e.g. --benchmark_filter=Search).
# With --hard-inputs first, runs the hard-input generator instead, the other
# arguments its own (e.g. --hard-inputs --search --seconds 600 --top 20).
# With --compare OLD_BENCH [FILTER] [ROUNDS], times these benchmarks against
# an earlier build of them (a copy of build-bench/bench/korvel_bench): the
# two take turns, in both orders, ROUNDS times (6 unless given), and each
# benchmark's least CPU time is kept. Our build machine's speed changes from
# one minute to the next by up to 1.5 times, so timings taken one after the
# other can mislead. Prints new/old, old and new per benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh test
build=${KORVEL_BENCH_BUILD_DIR:-build-bench}
cmake --preset bench -B "$build" >/dev/null
if [[ "${1:-}" == --hard-inputs ]]; then
  cmake --build "$build" --target korvel_hard_inputs
  exec "$build/bench/korvel_hard_inputs" "${@:2}"
fi
cmake --build "$build" --target korvel_bench
if [[ "${1:-}" == --compare ]]; then
  old=${2:?usage: scripts/bench.sh --compare OLD_BENCH [FILTER] [ROUNDS]}
  new=$build/bench/korvel_bench
  filter=${3:-.}
  rounds=${4:-6}
  # One line per benchmark and run: build, name, CPU time.
  times() {
    "$2" --benchmark_filter="$filter" --benchmark_min_time=0.05 --benchmark_format=csv 2>/dev/null \
      | sed -nE 's/^"(.*)",[^,]*,[^,]*,([^,]*),.*/\1\t\2/p' | sed "s/^/$1\t/"
  }
  for ((round = 0; round < rounds; round++)); do
    if ((round % 2)); then times old "$old"; times new "$new"; else times new "$new"; times old "$old"; fi
  done | awk -F '\t' '
    !(($1, $2) in least) || $3 < least[$1, $2] { least[$1, $2] = $3 }
    $1 == "old" && !($2 in seen) { seen[$2] = 1; order[++count] = $2 }
    END {
      printf "%8s %12s %12s  %s\n", "new/old", "old", "new", "benchmark (least CPU time, its own unit)"
      for (i = 1; i <= count; i++) {
        name = order[i]
        if (("new", name) in least)
          printf "%8.3f %12.4g %12.4g  %s\n", least["new", name] / least["old", name], least["old", name], least["new", name], name
      }
    }'
  exit
fi
"$build/bench/korvel_bench" --benchmark_min_time=0.2 "$@"
