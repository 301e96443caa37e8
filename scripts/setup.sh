#!/usr/bin/env bash
# Installs the Debian packages the project needs that this machine lacks.
# Usage: scripts/setup.sh [build|test|windows|web|pictures|format]   (test adds the fuzzing, benchmark and
# packaging tools; windows is the cross compiler for the Windows programs and wine to test them;
# web is the WebAssembly compiler for the page and a browser to test it; pictures renders
# korvel-cli's SVG pictures as PNG for the README; format is clang-format for scripts/format.sh)
set -euo pipefail

packages=(g++ cmake ninja-build libboost-dev nlohmann-json3-dev qt6-base-dev qt6-translations-l10n fonts-wqy-microhei)
if [[ "${1:-build}" == test ]]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev dpkg-dev lintian libxml2-utils)
fi

if [[ "${1:-build}" == windows ]]; then
  packages=(cmake ninja-build libboost-dev nlohmann-json3-dev g++-mingw-w64-x86-64-win32 wine64 xvfb zip unzip fonts-wqy-microhei)
fi
if [[ "${1:-build}" == web ]]; then
  # The font draws the page's Chinese in screenshots.
  packages=(g++ cmake ninja-build libboost-dev nlohmann-json3-dev emscripten chromium fonts-wqy-microhei)
fi
if [[ "${1:-build}" == pictures ]]; then
  packages=(g++ cmake ninja-build libboost-dev nlohmann-json3-dev librsvg2-bin fonts-wqy-microhei)
fi
if [[ "${1:-build}" == format ]]; then
  packages=(clang-format)
fi
missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q </dev/null
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
