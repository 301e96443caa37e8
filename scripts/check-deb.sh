#!/usr/bin/env bash
# Makes the Debian package from a release build folder, checks its control
# fields and files, runs lintian on it, unpacks it into a scratch folder and
# runs the korvel-cli inside on one equation.
# Usage: scripts/check-deb.sh BUILD_DIR [CPACK]
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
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
for library in libqt6widgets6 libstdc++6; do
  [[ $depends == *"$library "* ]] || fail "Depends lacks $library: $depends"
done
maintainer='Tamsio 项目 <maintainers@tamsio.invalid>'
[[ $(dpkg-deb -f "$deb" Maintainer) == "$maintainer" ]] || fail "wrong maintainer: $(dpkg-deb -f "$deb" Maintainer)"
[[ $(dpkg-deb -f "$deb" Section) == science ]] || fail "wrong section"

dpkg-deb -x "$deb" "$scratch/root"
doc=usr/share/doc/tamsio
files=(usr/bin/korvel usr/bin/korvel-cli usr/share/applications/korvel.desktop
  usr/share/man/man1/korvel.1.gz usr/share/man/man1/korvel-cli.1.gz "$doc/copyright" "$doc/changelog.gz"
  usr/share/icons/hicolor/scalable/apps/korvel.svg)
for size in 16 22 24 32 48 64 128 256; do
  files+=("usr/share/icons/hicolor/${size}x$size/apps/korvel.png")
done
for file in "${files[@]}"; do
  [[ -e $scratch/root/$file ]] || fail "package lacks /$file"
done
for size in 16 22 24 32 48 64 128 256; do
  icon=$scratch/root/usr/share/icons/hicolor/${size}x$size/apps/korvel.png
  [[ $(file -b "$icon") == "PNG image data, $size x $size,"* ]] || fail "$icon is $(file -b "$icon")"
done

# The changelog's latest entry is this version, by the package's maintainer.
changelog=$scratch/changelog
gzip -dc "$scratch/root/$doc/changelog.gz" >"$changelog"
[[ $(dpkg-parsechangelog -l "$changelog" -S Version) == "$version" ]] ||
  fail "the changelog's latest entry is $(dpkg-parsechangelog -l "$changelog" -S Version), not $version"
[[ $(dpkg-parsechangelog -l "$changelog" -S Maintainer) == "$maintainer" ]] || fail "the changelog names another maintainer"
cmp -s "$changelog" "$source_dir/res/debian/changelog" || fail "the packaged changelog is not res/debian/changelog"

# Errors and warnings fail the check, except the tags listed here, which the
# project cannot mend (the README's Debian section says why).
not_mendable=()
lintian_args=(--fail-on error,warning)
[[ ${#not_mendable[@]} -eq 0 ]] || lintian_args+=(--suppress-tags "$(IFS=,; echo "${not_mendable[*]}")")
lintian "${lintian_args[@]}" "$deb" >"$scratch/lintian.log" 2>&1 ||
  { grep -v 'running with root privileges' "$scratch/lintian.log" >&2; fail "lintian reports the above"; }

answer=$("$scratch/root/usr/bin/korvel-cli" 'Ca(OH)2+HCl=CaCl2+H2O')
[[ $answer == 'Ca(OH)2+2HCl=CaCl2+2H2O' ]] || fail "korvel-cli from the package answered '$answer'"
echo "$(basename "$deb"): Depends: $depends"
