#!/usr/bin/env bash
# Sets up what is missing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh test
build=${KORVEL_TEST_BUILD_DIR:-build-test}
# The benchmarks are built too, so that they keep compiling; scripts/bench.sh runs them.
cmake --preset sanitizers -B "$build" >/dev/null
cmake --build "$build"

# A short fuzz run: balance_fuzzer (clang, libFuzzer, ASan, UBSan) from a
# copy of the seed corpus. A crash, a sanitizer report or a wrong outcome
# fails the script; the input is then left in $fuzz_build/findings/.
fuzz_build=${KORVEL_FUZZ_BUILD_DIR:-build-fuzz}
fuzz_seconds=${KORVEL_FUZZ_SECONDS:-60}
cmake --preset fuzz -B "$fuzz_build" >/dev/null
cmake --build "$fuzz_build" --target balance_fuzzer
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp fuzz/corpus/* "$corpus"/
inputs=("$corpus" fuzz/regressions)
mkdir -p "$fuzz_build/findings"
echo "Fuzzing for ${fuzz_seconds}s (log: $fuzz_build/fuzz.log)"
# One input may take seconds (the counting search's full budget under the
# sanitizers), hence the generous per-input timeout.
if ! "$fuzz_build/fuzz/balance_fuzzer" -max_total_time="$fuzz_seconds" -timeout=60 -rss_limit_mb=4096 -max_len=2048 \
    -dict=fuzz/equation.dict -artifact_prefix="$fuzz_build/findings/" -print_final_stats=1 \
    "${inputs[@]}" >"$fuzz_build/fuzz.log" 2>&1; then
  tail -n 60 "$fuzz_build/fuzz.log"
  echo "balance_fuzzer found a fault; the input is in $fuzz_build/findings/" >&2
  exit 1
fi
grep -E '^(Done|stat::number_of_executed_units|stat::new_units_added)' "$fuzz_build/fuzz.log" || true

# A release build with warnings as errors, as a packager builds it; of its
# tests only the Debian package's runs (the others run in the sanitizer build).
release=${KORVEL_RELEASE_BUILD_DIR:-build-release}
cmake --preset release -B "$release" >/dev/null
cmake --build "$release"

ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
ctest --test-dir "$release" -R '^DebianPackage$' --output-on-failure

# The Windows programs, cross-built and run under wine, against this build's korvel-cli.
scripts/test-windows.sh "$build/cli/korvel-cli"

# The web page, built with emscripten and driven in headless chromium, against the same korvel-cli.
scripts/test-web.sh "$build/cli/korvel-cli"
