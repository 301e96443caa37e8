#!/usr/bin/env bash
# Tests korvel.exe's dialogs under wine and Xvfb: tests/windows/dialog_driver.exe
# starts korvel.exe and drives it with window messages (the cases it shares
# with the Qt dialog tests), then runs the dialog code in its own process to
# read the system menu, the window icons and the result box's context menu,
# and the clipboard its copy items fill, and to save the 讲解 picture; then,
# at 144 DPI, checks that the texts still fit. Prints the start-up time of
# korvel.exe.
#   scripts/test-windows-dialog.sh [--shots DIR]
# --shots also saves DIR/windows-main-dialog.png, DIR/windows-about-box.png,
# DIR/windows-explain-dialog.png (讲解 for KMnO4+HCl) and DIR/windows-check.png
# (检查 of a misprinted equation).
# Builds first with scripts/build-windows.sh, unless KORVEL_WINDOWS_BUILT=1.
set -euo pipefail
cd "$(dirname "$0")/.."

shots=
if [[ ${1:-} == --shots ]]; then
  shots=$(realpath -m "${2:?usage: scripts/test-windows-dialog.sh [--shots DIR]}")
  mkdir -p "$shots"
fi
wine=/usr/lib/wine/wine64
for tool in "$wine" /usr/bin/xvfb-run; do
  if [[ ! -x $tool ]]; then
    echo "windows dialogs: $tool is missing (scripts/setup.sh windows installs it)" >&2
    exit 1
  fi
done
build=${KORVEL_WINDOWS_BUILD_DIR:-build-windows}
[[ ${KORVEL_WINDOWS_BUILT:-} == 1 ]] || scripts/build-windows.sh >/dev/null

export WINEPREFIX=${WINEPREFIX:-$PWD/$build/wineprefix} WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LANG=zh_CN.UTF-8
wineserver=/usr/lib/wine/wineserver
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
driver_args=()
[[ -n $shots ]] && driver_args=(--shots "Z:${work//\//\\}")

# Wine's desktop lives as long as its server: one left from another X display
# keeps new windows from showing. So the session starts afresh and ends with
# its display.
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w 2>/dev/null || true
# Run by bash inside the Xvfb session: $1 is wine, $2 the wine server, the
# rest go to the driver. The screen has room for the 讲解 dialog at 144 DPI.
# No window manager runs under Xvfb, so wine is told
# to draw captions and frames itself.
session='
  for setting in Decorated Managed; do
    "$1" reg add "HKCU\\Software\\Wine\\X11 Driver" /v $setting /d N /f >/dev/null 2>&1 </dev/null
  done
  # Windows links Segoe UI to Microsoft YaHei for the Chinese characters;
  # here the face with the superscript signs is linked to the Chinese one.
  "$1" reg add "HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink" \
    /v "DejaVu Sans" /t REG_MULTI_SZ /d "wqy-microhei.ttc,WenQuanYi Micro Hei" /f >/dev/null 2>&1 </dev/null
  status=0
  "$1" tests/windows/dialog_driver.exe ui/win32/korvel.exe "${@:3}" </dev/null || status=$?
  # Again at 144 DPI (150 %), where only the fit of the texts is checked.
  desktop="HKCU\\Control Panel\\Desktop"
  "$1" reg add "$desktop" /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1 </dev/null
  "$1" tests/windows/dialog_driver.exe ui/win32/korvel.exe --fit </dev/null || status=$?
  "$1" reg add "$desktop" /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1 </dev/null
  "$2" -k 2>/dev/null
  exit $status'
# Relative paths are the same on both sides of wine.
(cd "$build" && xvfb-run -a -s "-screen 0 1600x1200x24" bash -c "$session" session "$wine" "$wineserver" "${driver_args[@]}")

if [[ -n $shots ]]; then
  for name in windows-main-dialog windows-about-box windows-explain-dialog windows-check; do
    /usr/bin/convert "$work/$name.bmp" "$shots/$name.png"
    echo "${shots#"$PWD/"}/$name.png"
  done
fi
