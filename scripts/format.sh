#!/usr/bin/env bash
# Reformats the tracked C++ files with .clang-format, in place. Installs
# clang-format first if it is missing (scripts/setup.sh format).
# Usage: scripts/format.sh [--check]
#   --check changes nothing: lists the files that would change, and fails if any would.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh format
# Another version of clang-format lays out some lines differently.
clang_format=/usr/bin/clang-format-14
# The compiler reproducer under cmake/ stays as it was found.
mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h' ':!:cmake/')
if [[ ${1:-} == --check ]]; then
  status=0
  for file in "${files[@]}"; do
    "$clang_format" --style=file "$file" | cmp -s - "$file" || { echo "$file"; status=1; }
  done
  exit $status
fi
printf '%s\0' "${files[@]}" | xargs -0 -n 20 -P 8 "$clang_format" -i --style=file
