#!/usr/bin/env bash
# Cross-builds the Windows programs with mingw-w64 and packs them:
# dist/tamsio-VERSION-win64.zip holds korvel.exe, korvel-cli.exe and a
# read-me. Installs what is missing first (scripts/setup.sh windows).
# Extra arguments go to CMake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh windows
build=${KORVEL_WINDOWS_BUILD_DIR:-build-windows}
cmake --preset windows -B "$build" "$@" >/dev/null
cmake --build "$build"

# CMake lists the programs it built, korvel.exe first when the dialog is part of the build.
mapfile -t programs <"$build/programs.txt"
version=$(cat "$build/version.txt")
stage="$build/package"
rm -rf "$stage"
mkdir -p "$stage" dist
cp "${programs[@]}" "$stage/"
# Notepad-friendly: a byte order mark and CRLF line ends.
{ printf '\xef\xbb\xbf'; sed -e "s/@VERSION@/$version/" -e 's/$/\r/' res/windows-readme.txt; } >"$stage/README.txt"
zip="$PWD/dist/tamsio-$version-win64.zip"
rm -f "$zip"
(cd "$stage" && zip -q -X -9 "$zip" ./*)
echo "Packed ${zip#"$PWD/"} ($(stat -c %s "$zip") bytes):" $(ls "$stage")
