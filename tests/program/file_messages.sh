#!/usr/bin/env bash
# What orbix says when a file fails it names the file as this system spells it and gives the
# real reason: --import-tiled on a full disk says the disk is full (not "read-only, or
# another user's?"), and the configuration error box for a root file that is there but
# cannot be opened (too few file descriptors, no permission) shows its path with "/", not
# with backslashes, and why.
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
cd "$scratch/game" || exit 1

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

# --- a root configuration file that is there but cannot be opened ---
# (With too few file descriptors it is the same: the file is there, opening it fails.)
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
  chmod 755 "$scratch"
  chmod -R a+rwX "$scratch/game"
  chmod 000 "$scratch/game/_DATA/ini.txt"
  cp "$orbix" "$scratch/orbix-program"
  chmod 755 "$scratch/orbix-program"
  setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$scratch" \
    timeout 60 "$scratch/orbix-program" . >/dev/null 2>"$scratch/stderr"
  status=$?
  [ "$status" -eq 0 ] || fail "an unreadable root file: exit code $status, expected 0 after the box"
  box=$(grep -F 'Result:   0   FAIL' "$scratch/stderr") || fail "no configuration error box"
  [ "$box" = "$scratch/game/_DATA/ini.txt Result:   0   FAIL" ] || fail "the box says: $box"
  grep -qxF '(Permission denied)' "$scratch/stderr" || fail "the box does not say why"
  echo "unreadable root file: $box"
else
  echo "unreadable root file: skipped (needs root to act as another user)"
fi
echo "ok"
