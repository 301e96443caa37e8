#!/usr/bin/env bash
# Serves the built page (dist/tamsio-web/, from scripts/build-web.sh) on
# 127.0.0.1 for a local look. Usage: scripts/serve-web.sh [PORT]   (default 8080)
set -euo pipefail
cd "$(dirname "$0")/.."

site=dist/tamsio-web
[[ -f $site/index.html ]] || { echo "No $site yet: run scripts/build-web.sh first" >&2; exit 1; }
exec node web/tools/serve.mjs "$site" "${1:-8080}"
