#!/usr/bin/env bash
# Builds the Windows programs (scripts/build-windows.sh) and tests them under
# wine: imported DLLs, resources, korvel-cli.exe against the Linux build over
# the shared table of equations, and the zip. One wine prefix for all runs.
# Usage: scripts/test-windows.sh LINUX_KORVEL_CLI
set -uo pipefail
cd "$(dirname "$0")/.."

linux_cli=${1:?usage: scripts/test-windows.sh LINUX_KORVEL_CLI}
if ! scripts/setup.sh windows; then
  echo "windows: the cross compiler or wine cannot be installed (scripts/setup.sh windows failed)" >&2
  exit 1
fi
wine=/usr/lib/wine/wine64
if [[ ! -x $wine ]]; then
  echo "windows: wine is not installed ($wine is missing)" >&2
  exit 1
fi
scripts/build-windows.sh || exit 1

build=${KORVEL_WINDOWS_BUILD_DIR:-build-windows}
export WINEPREFIX=$PWD/$build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LANG=zh_CN.UTF-8
work=$(mktemp -d)
trap 'rm -rf "$work"; /usr/lib/wine/wineserver -k 2>/dev/null' EXIT
mapfile -t programs <"$build/programs.txt"
cli=$build/cli/korvel-cli.exe
tools=$build/tests/windows

passed=0
failed=0
# check NAME COMMAND...: runs one check; its output is shown only when it fails.
check() {
  local name=$1
  shift
  if "$@" >"$work/log" 2>&1; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "windows: FAIL $name"
    sed 's/^/  /' "$work/log" | head -n 40
  fi
}

# The Windows path of a file here, through wine's drive Z:.
windows_path() { local path; path=$(realpath "$1"); echo "Z:${path//\//\\}"; }

# Creates the prefix on first use (its messages are not the programs' output);
# one wine server for all runs, kept for 30 s after the last.
mkdir -p "$WINEPREFIX"
/usr/lib/wine/wineserver -p30
"$wine" cmd /c exit >/dev/null 2>&1 </dev/null

# Nothing but Windows itself: every imported DLL is a system one.
imports_are_system_dlls() {
  local program dll status=0
  for program in "${programs[@]}"; do
    while read -r dll; do
      case "${dll,,}" in
        kernel32.dll | user32.dll | gdi32.dll | comctl32.dll | shell32.dll | advapi32.dll | ole32.dll | \
          oleaut32.dll | comdlg32.dll | uxtheme.dll | version.dll | imm32.dll | msvcrt.dll | ucrtbase.dll | api-ms-win-*.dll) ;;
        *) echo "$(basename "$program") imports $dll"; status=1 ;;
      esac
    done < <(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^\s*DLL Name: //p')
  done
  return $status
}
check "imported DLLs" imports_are_system_dlls

resources_are_complete() {
  local program status=0 options
  for program in "${programs[@]}"; do
    options=()
    [[ $(basename "$program") == korvel.exe ]] && options=(--strings)
    echo "$(basename "$program"):"
    "$wine" "$tools/resource_check.exe" "$(windows_path "$program")" "${options[@]}" </dev/null || status=1
  done
  return $status
}
check "resources" resources_are_complete

# The same bytes and exit status from both builds; $1 names the run, the
# rest are korvel-cli's arguments; standard input is $input.
same_as_linux() {
  local name=$1 linux_status=0 windows_status=0
  shift
  "$linux_cli" "$@" <"$input" >"$work/$name.linux" 2>"$work/$name.linux-err" || linux_status=$?
  "$wine" "$cli" "$@" <"$input" >"$work/$name.windows" 2>"$work/$name.windows-err" || windows_status=$?
  cmp "$work/$name.linux" "$work/$name.windows" && cmp "$work/$name.linux-err" "$work/$name.windows-err" || {
    diff "$work/$name.linux" "$work/$name.windows" | head -n 20
    return 1
  }
  [[ $linux_status == "$windows_status" ]] || { echo "exit status $linux_status on Linux, $windows_status on Windows"; return 1; }
}

"$wine" "$tools/cli_input.exe" >"$work/equations.txt" </dev/null
sed 's/$/\r/' "$work/equations.txt" >"$work/equations-crlf.txt"
head -n 10 "$work/equations.txt" >"$work/balanced.txt"

input=$work/equations.txt
check "korvel-cli over the table of equations" same_as_linux table
check "korvel-cli --stats over the table of equations" same_as_linux stats --stats
input=$work/equations-crlf.txt
check "korvel-cli --stats over CRLF input" same_as_linux crlf --stats
crlf_as_lf() { cmp "$work/stats.windows" "$work/crlf.windows"; }
check "CRLF input answered as LF input" crlf_as_lf
input=$work/balanced.txt
check "korvel-cli exit status 0" same_as_linux balanced
input=/dev/null
check "korvel-cli arguments" same_as_linux arguments --stats "Ca(OH)2+HCl=CaCl2+H2O" "H2+O2" ""
check "korvel-cli --version" same_as_linux version --version
check "korvel-cli --help" same_as_linux help --help
check "korvel-cli unknown option" same_as_linux unknown --frobnicate "H2+O2=H2O"

# korvel.exe's dialogs, driven with window messages under Xvfb; the log keeps
# the start-up time the driver measured.
if [[ $(basename "${programs[0]}") == korvel.exe ]]; then
  dialogs_work() { KORVEL_WINDOWS_BUILT=1 scripts/test-windows-dialog.sh | tee "$work/dialogs"; }
  check "korvel.exe dialogs" dialogs_work
  grep -h '^start-up' "$work/dialogs" | sed 's/^/windows: korvel.exe /' || true
fi

# The zip: both programs and a read-me that Notepad shows (BOM, CRLF).
package_is_complete() {
  local zip listing name
  zip=dist/tamsio-$(cat "$build/version.txt")-win64.zip
  listing=$(unzip -Z1 "$zip") || return 1
  for name in "${programs[@]##*/}" README.txt; do
    grep -qx "$name" <<<"$listing" || { echo "$zip lacks $name"; return 1; }
  done
  unzip -p "$zip" README.txt >"$work/readme"
  [[ $(head -c 3 "$work/readme" | od -An -tx1 | tr -d ' ') == efbbbf ]] || { echo "README.txt has no BOM"; return 1; }
  ! grep -qv $'\r$' "$work/readme" || { echo "README.txt has lines without CRLF"; return 1; }
}
check "zip" package_is_complete

# The read-me names the boxes and buttons of korvel.exe by the texts the
# dialog shows: every “quoted” name is a text of the main dialog's template,
# and the input box is named by the prompt above it.
readme_names_what_the_dialog_shows() {
  local zip template=ui/templates/main_dialog.h prompt name status=0 named=()
  zip=dist/tamsio-$(cat "$build/version.txt")-win64.zip
  mapfile -t named < <(unzip -p "$zip" README.txt | grep -o '“[^”]*”' | sed 's/^“//; s/”$//')
  prompt=$(grep -o 'ControlKind::Text, "[^"]*"' "$template" | head -n 1 | sed 's/.*, "//; s/"$//')
  [[ -n $prompt ]] || { echo "no prompt found in $template"; return 1; }
  printf '%s\n' "${named[@]}" | grep -qxF -- "$prompt" || { echo "README.txt does not name the input box “$prompt”"; status=1; }
  for name in "${named[@]}"; do
    grep -o '"[^"]*"' "$template" | sed 's/^"//; s/"$//; s/&&/\&/g' | grep -qxF -- "$name" ||
      { echo "README.txt names “$name”, which the dialog does not show"; status=1; }
  done
  return $status
}
check "README.txt names what the dialog shows" readme_names_what_the_dialog_shows

echo "windows: $passed passed, $failed failed"
[[ $failed == 0 ]]
