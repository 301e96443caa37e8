#!/usr/bin/env bash
# Takes the README's pictures of the web page at phone size (360 x 740 CSS
# pixels, twice as many device pixels) in headless chromium: with an answer,
# with 讲解 open, and with 检查.
set -euo pipefail
cd "$(dirname "$0")/.."
exec scripts/test-web.sh --screenshot docs/screenshots/web-phone.png docs/screenshots/web-phone-explain.png docs/screenshots/web-phone-check.png
