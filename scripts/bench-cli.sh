#!/usr/bin/env bash
# Times korvel-cli over a batch of ordinary textbook equations fed through
# standard input, and reports equations a second (by the wall clock, and by
# the CPU time the tool used, which a loaded machine disturbs less) and the
# peak memory.
# Usage: scripts/bench-cli.sh [LINES] [KORVEL_CLI]
# Without KORVEL_CLI, builds korvel-cli optimised in build-bench-cli.
set -euo pipefail
cd "$(dirname "$0")/.."

lines=${1:-100000}
cli=${2:-}
if [[ -z "$cli" ]]; then
  build=${KORVEL_BENCH_CLI_BUILD_DIR:-build-bench-cli}
  cmake --preset cli -B "$build" >/dev/null
  cmake --build "$build" --target korvel-cli >/dev/null
  cli=$build/cli/korvel-cli
fi

equations=(
  'Ca(OH)2+HCl=CaCl2+H2O' 'H2+O2=H2O' 'Fe+O2=Fe3O4' 'C3H8+O2=CO2+H2O' 'S8=S6' 'O2=O3'
  'Al+O2=Al2O3' 'Fe+O2=Fe2O3' 'N2+H2=NH3' 'Al+Fe3O4=Al2O3+Fe' 'KMnO4+HCl=KCl+MnCl2+Cl2+H2O'
  'Cu+HNO3=Cu(NO3)2+NO+H2O' 'H202+O2=H2O' 'H2S+O2=S+H2O' 'NH3+O2=N2+H2O' 'CH4+O2=CO2+H2O'
  'Fe(NO3)3+K4(Fe(CN)6)=Fe4(Fe(CN)6)3+KNO3' 'Fe2(SO4)3+NaOH=Fe(OH)3+Na2SO4'
  '(NH4)2SO4+NaOH=Na2SO4+NH3+H2O' 'Cu(NO3)2=CuO+NO2+O2' '(CH3)3COH+O2=CO2+H2O'
  'NaOH+HCl=NaCl+H2O' 'C2H5OH+O2=CO2+H2O' 'KClO3=KCl+O2' 'CaCO3=CaO+CO2' 'Zn+HCl=ZnCl2+H2'
  'AgNO3+NaCl=AgCl+NaNO3' 'BaCl2+Na2SO4=BaSO4+NaCl' 'Na+H2O=NaOH+H2' 'C6H12O6+O2=CO2+H2O'
)
input=$(mktemp)
trap 'rm -f "$input"' EXIT
for ((i = 0; i < lines; ++i)); do
  printf '%s\n' "${equations[i % ${#equations[@]}]}"
done >"$input"

start=$(date +%s.%N)
/usr/bin/time -f '%M %U %S' -o "$input.rss" "$cli" <"$input" >/dev/null || true
end=$(date +%s.%N)
read -r rss user system <"$input.rss"; rm -f "$input.rss"
awk -v n="$lines" -v s="$start" -v e="$end" -v rss="$rss" -v user="$user" -v sys="$system" \
  'BEGIN { t = e - s; u = user + sys; if (u <= 0) u = 0.01
           printf "%d lines in %.3f s (CPU %.2f s): %.0f equations/s, %.0f per CPU second, peak memory %d KiB\n",
                  n, t, u, n / t, n / u, rss }'
