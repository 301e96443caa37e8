#!/usr/bin/env bash
# Screenshots of korvel.exe under wine and Xvfb, for the README:
# docs/screenshots/windows-main-dialog.png (with a balanced result),
# docs/screenshots/windows-about-box.png and
# docs/screenshots/windows-explain-dialog.png (讲解 for KMnO4+HCl). The dialog
# tests run on the way.
set -euo pipefail
cd "$(dirname "$0")/.."
exec scripts/test-windows-dialog.sh --shots docs/screenshots
