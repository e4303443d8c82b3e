#!/usr/bin/env bash
# The Windows checks on an amd64 Debian machine, under Wine in a private Wine prefix on a
# private Xvfb: builds the package (scripts/ports/windows-package.sh) and the unit tests,
# runs the unit tests (but those tests/windows_left_out.txt leaves out, and says why), plays
# the recorded games of tests/replays/ back with orbix.exe (they must play exactly as on
# Linux), checks the shipped game in a folder whose name is not ASCII, plays it from the
# title into sector 1 and the editor's save (scripts/ports/test-windows-program.sh), then
# installs the game with the NSIS installer and removes it with the uninstaller.
#
#   scripts/ports/test-windows.sh [--no-build]     (--no-build: the package as last built)
set -euo pipefail
cd "$(dirname "$0")/../.."
repo=$PWD
case "${1:-}" in
  --no-build) ;;
  "") scripts/ports/windows-package.sh ;;
  *) echo "usage: $0 [--no-build]" >&2; exit 2 ;;
esac
# The package does not need the unit tests; they build in its build folder.
nice -n 10 cmake --build build/windows -j2 --target orbix_tests
# The check that plays orbix.exe takes its screenshots and measures them with the native test
# build's pixel tool, as the whole-program tests do.
scripts/install-deps.sh --tests >/dev/null
# shellcheck source=scripts/lib/test-build.sh
source scripts/lib/test-build.sh
configure_test_build
nice -n 10 cmake --build build/test -j2 --target orbix_pixels
export ORBIX_PIXELS=$repo/build/test/tests/orbix_pixels
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows/CMakeCache.txt)
name=orbix-$version-windows-x64
stage=$repo/build/windows/stage/$name
installer=$repo/build/windows/$name-setup.exe

work=$(mktemp -d /tmp/orbix-windows.XXXXXX)
xvfb_pid=""
finish() {
  wineserver -k 2>/dev/null || true
  [ -z "$xvfb_pid" ] || { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null || true; }
  if [ "${status:-1}" = 0 ]; then rm -rf "$work"; else echo "kept for inspection: $work" >&2; fi
}
trap finish EXIT

# A Wine of its own, which never offers to download Mono or Gecko, on a screen of its own.
export WINEPREFIX=$work/wine WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export SDL_AUDIODRIVER=dummy
for display in $(seq 90 140); do
  [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ] || break
done
Xvfb ":$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
wineboot -i >/dev/null 2>&1
wineserver -w
status=0

echo "== unit tests under Wine"
# The libraries the tests load: orbix.exe's, and the Vorbis encoder that only the tests use.
dll_path=""
IFS=';' read -r -a prefix_list <<<"$(sed -n 's/^ORBIX_PORTS_PREFIXES:[A-Z]*=//p' build/windows/CMakeCache.txt)"
for dir in "$stage/bin" "${prefix_list[@]/%//bin}"; do dll_path+="${dll_path:+;}$(winepath -w "$dir" 2>/dev/null)"; done
left_out=$(sed -e 's/#.*//' tests/windows_left_out.txt | awk 'NF { print $1 }' | paste -sd: -)
unit_tests() { (cd build/windows/tests && WINEPATH="$dll_path" SDL_VIDEODRIVER=dummy wine orbix_tests.exe "$@"); }
# shellcheck source=scripts/lib/unit-test-shards.sh
source scripts/lib/unit-test-shards.sh
run_unit_test_shards "under Wine" "$work" "$left_out" unit_tests || status=1

echo "== recorded games under Wine"
wrapper=$work/orbix-under-wine
printf '#!/bin/sh\nSDL_VIDEODRIVER=dummy exec wine "%s" "$@"\n' "$stage/bin/orbix.exe" >"$wrapper"
chmod +x "$wrapper"
for replay in tests/replays/*.orbixreplay; do
  tests/replays/verify.sh "$wrapper" "$repo" "$replay" || status=1
done

echo "== the shipped game checks clean under Wine"
# The checker compares the data set's folder with the places orbix writes: a path of
# Windows' own notation beside the program's would make every write look outside it.
check_clean() {   # what it is called; orbix.exe's arguments...
  local what=$1 report; shift
  if report=$("$wrapper" "$@" 2>&1) &&
    [ "$(printf '%s\n' "$report" | tail -n 1 | tr -d '\r')" = "no problems found" ]; then
    return 0
  fi
  printf '%s\n' "$report" >&2
  echo "FAIL: --check $what" >&2
  return 1
}
checked=$work/checked-game
cp -r "$stage/share/orbix" "$checked"
(cd "$checked" && check_clean "on the shipped game" --check .) || status=1

echo "== a data folder whose name is not ASCII"
# The names are UTF-8 inside the program and UTF-16 at Windows' calls, whichever way the
# folder comes: as the folder orbix starts in, named on the command line, or made by it.
foreign=$work/spiel-ä
mkdir -p "$foreign"
cp -r "$stage/share/orbix" "$foreign/demo"
(cd "$foreign/demo" && check_clean "in the folder" --check .) || status=1
check_clean "of the folder named" --check "$(winepath -w "$foreign/demo")" || status=1
"$wrapper" --new-game "$(winepath -w "$foreign/neues-ö")" >"$work/new-game.txt" 2>&1 ||
  { cat "$work/new-game.txt" >&2; echo "FAIL: --new-game in a folder whose name is not ASCII" >&2; status=1; }
check_clean "of the new game" --check "$(winepath -w "$foreign/neues-ö")" || status=1

echo "== playing under Wine: title, sector 1, the editor's save, Escape"
# On a screen of its own, which that script starts: once this prefix's Wine server has ended,
# the next program it starts opens its windows there.
wineserver -w
ORBIX_WINE_PREFIX=$WINEPREFIX \
  scripts/ports/test-windows-program.sh "$stage/bin/orbix.exe" "$stage/share/orbix" ||
  { echo "FAIL: playing orbix.exe under Wine" >&2; status=1; }

echo "== installing and uninstalling"
program_files=$WINEPREFIX/drive_c/Program\ Files/orbix
start_menu=$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/orbix
wine "$installer" /S
wineserver -w
for f in "$program_files/bin/orbix.exe" "$program_files/share/orbix/_DATA/ini.txt" \
         "$program_files/uninstall.exe" "$start_menu/orbix.lnk"; do
  [ -f "$f" ] || { echo "FAIL: the installer did not put ${f#"$WINEPREFIX"/}" >&2; status=1; }
done
if wine "$program_files/bin/orbix.exe" --version >"$work/version.txt" 2>&1; then
  echo "installed: $(tr -d '\r' <"$work/version.txt")"
else
  echo "FAIL: the installed orbix.exe does not start" >&2; status=1
fi
wine "$program_files/uninstall.exe" /S
wineserver -w
if [ -e "$program_files" ] || [ -e "$start_menu" ]; then
  echo "FAIL: the uninstaller left files:" >&2
  find "$program_files" "$start_menu" 2>/dev/null | head >&2
  status=1
fi

[ "$status" = 0 ] && echo "Windows checks passed" || echo "Windows checks FAILED" >&2
[ "$status" = 0 ] || exit "$status"
