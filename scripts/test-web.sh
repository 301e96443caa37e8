#!/usr/bin/env bash
# Builds the web page (scripts/build-web.sh) and tests it in Debian's
# chromium, headless, driven by web/test/web_test.mjs (puppeteer-core from
# web/test/package-lock.json): the page's answers against LINUX_KORVEL_CLI
# over the shared table of equations, the medium, 讲解 and its pictures, the
# copy buttons, links, offline use and a phone-sized screen. Prints
# "web: N passed, M failed".
# Usage: scripts/test-web.sh LINUX_KORVEL_CLI
#        scripts/test-web.sh --screenshot PNG [EXPLAINED_PNG [CHECKED_PNG]]
#          (the page at phone size, with 讲解 open, and with 检查, for the README)
set -uo pipefail
cd "$(dirname "$0")/.."

usage="usage: scripts/test-web.sh LINUX_KORVEL_CLI | --screenshot PNG [EXPLAINED_PNG [CHECKED_PNG]]"
[[ $# -ge 1 ]] || { echo "$usage" >&2; exit 2; }
scripts/build-web.sh >/dev/null || { echo "web: the page could not be built (scripts/build-web.sh failed)" >&2; exit 1; }
chromium=/usr/bin/chromium
[[ -x $chromium ]] || { echo "web: chromium is not installed ($chromium is missing)" >&2; exit 1; }
site=dist/tamsio-web

# The driver's packages, installed exactly as locked, and only when the lock changed.
if [[ ! web/test/node_modules/.package-lock.json -nt web/test/package-lock.json ]]; then
  (cd web/test && npm ci --no-audit --no-fund --loglevel=error) ||
    { echo "web: the test driver's npm packages cannot be installed" >&2; exit 1; }
fi

if [[ $1 == --screenshot ]]; then
  [[ $# -ge 2 && $# -le 4 ]] || { echo "$usage" >&2; exit 2; }
  exec node web/test/web_test.mjs --screenshot "$site" "${@:2}"
fi

cli=$1
build=${KORVEL_WEB_BUILD_DIR:-build-web}
g++ -std=c++20 -Wall -Wextra -Werror -Itests/support web/test/cases.cpp -o "$build/web_cases" || exit 1
"$build/web_cases" >"$build/equations.txt"
# korvel-cli exits 1 when any line is refused, as some are.
"$cli" --stats <"$build/equations.txt" >"$build/expected.txt"
[[ $? -le 1 ]] || { echo "web: $cli failed" >&2; exit 1; }
node web/test/web_test.mjs "$site" "$build/equations.txt" "$build/expected.txt" "$cli"
