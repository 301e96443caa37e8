#!/usr/bin/env bash
# Makes the Debian package from a release build folder, checks its control
# fields and files, unpacks it into a scratch folder and runs the korvel-cli
# inside on one equation. Usage: scripts/check-deb.sh BUILD_DIR [CPACK]
set -euo pipefail

build=$(cd "$1" && pwd)
cpack=${2:-cpack}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "check-deb: $*" >&2; exit 1; }

(cd "$scratch" && "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1) ||
  { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb=$scratch/out/tamsio_${version}_$(dpkg --print-architecture).deb
[[ -f $deb ]] || fail "no $(basename "$deb") made: $(ls "$scratch/out")"

depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libgmp10 libstdc++6; do
  [[ $depends == *"$library "* ]] || fail "Depends lacks $library: $depends"
done
[[ $(dpkg-deb -f "$deb" Maintainer) == "Tamsio 项目" ]] || fail "wrong maintainer"
[[ $(dpkg-deb -f "$deb" Section) == science ]] || fail "wrong section"

dpkg-deb -x "$deb" "$scratch/root"
for file in usr/bin/korvel usr/bin/korvel-cli usr/share/applications/korvel.desktop \
    usr/share/icons/hicolor/32x32/apps/korvel.png; do
  [[ -e $scratch/root/$file ]] || fail "package lacks /$file"
done
answer=$("$scratch/root/usr/bin/korvel-cli" 'Ca(OH)2+HCl=CaCl2+H2O')
[[ $answer == 'Ca(OH)2+2HCl=CaCl2+2H2O' ]] || fail "korvel-cli from the package answered '$answer'"
echo "$(basename "$deb"): Depends: $depends"
