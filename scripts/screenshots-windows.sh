#!/usr/bin/env bash
# Screenshots of korvel.exe under wine and Xvfb, for the README:
# docs/screenshots/windows-main-dialog.png (with a balanced result) and
# docs/screenshots/windows-about-box.png. The dialog tests run on the way.
set -euo pipefail
cd "$(dirname "$0")/.."
exec scripts/test-windows-dialog.sh --shots docs/screenshots
