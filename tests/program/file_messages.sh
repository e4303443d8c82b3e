#!/usr/bin/env bash
# What orbix says when a file fails it names the file as this system spells it and gives the
# real reason: --import-tiled on a full disk says the disk is full (not "read-only, or
# another user's?"), and the configuration error box of a start with too few file
# descriptors shows the root file's path with "/", not with backslashes.
set -u
orbix=$(realpath "$1")
source_dir=$(realpath "$2")
scratch=$(mktemp -d)
disk="$scratch/game/LEVELS/full"
cleanup() {
  mountpoint -q "$disk" && umount "$disk"
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; echo "--- standard error:"; cat "$scratch/stderr"; exit 1; }
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$scratch/config"
cp -r "$source_dir/demo" "$scratch/game"
cd "$scratch/game"

# --- a full disk under the data directory ---
if [ "$(id -u)" = 0 ] && mkdir -p "$disk" && mount -t tmpfs -o size=256k tmpfs "$disk"; then
  timeout 60 "$orbix" --export-tiled 'LEVELS\LEVEL1.dll' "$scratch/map.tmx" 2>"$scratch/stderr" ||
    fail "--export-tiled: exit code $?"
  head -c 1M /dev/zero >"$disk/filler" 2>/dev/null
  timeout 60 "$orbix" --import-tiled "$scratch/map.tmx" 'LEVELS\full\LEVEL9.dll' 2>"$scratch/stderr"
  status=$?
  [ "$status" -eq 2 ] || fail "--import-tiled on a full disk: exit code $status, expected 2"
  grep -qF "the disk holding $disk is full" "$scratch/stderr" || fail "the full disk is not named"
  grep -qF "read-only" "$scratch/stderr" && fail "a full disk called read-only"
  [ "$(ls -A "$disk")" = filler ] || fail "something was left on the full disk: $(ls -A "$disk")"
  echo "full disk: $(grep -F 'cannot be written' "$scratch/stderr")"
else
  echo "full disk: skipped (mounting a small disk needs root)"
fi

# --- too few file descriptors for the root configuration file ---
(ulimit -n 4; timeout 60 "$orbix" . >/dev/null 2>"$scratch/stderr")
status=$?
[ "$status" -eq 0 ] || fail "with 4 file descriptors: exit code $status, expected 0 after the box"
box=$(grep -F 'Result:   0   FAIL' "$scratch/stderr") || fail "no configuration error box"
[ "$box" = "$scratch/game/_DATA/ini.txt Result:   0   FAIL" ] || fail "the box says: $box"
grep -qF '(Too many open files)' "$scratch/stderr" || fail "the box does not say why"
echo "few descriptors: $box"
echo "ok"
