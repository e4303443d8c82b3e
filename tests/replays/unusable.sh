#!/usr/bin/env bash
# What --verify says of replays it cannot use or that were cut short, headless on copies of
# the shipped data: another data set is refused with exit code 2 naming the part that
# differs; a file that is no replay, exit 2; a replay cut inside a pass plays its whole
# passes and passes; a replay whose recorded world check was altered diverges, exit 1,
# naming the pass; --record into a directory that does not exist fails at once with 2.
#
#   tests/replays/unusable.sh <orbix> <source-dir>
set -u
orbix=$1 source=$2
replay=$source/tests/replays/title.orbixreplay
work=$(mktemp -d /tmp/orbix-replay-unusable.XXXXXX)
trap 'rm -rf "$work"' EXIT
source "$source/tests/program/lib/game_data.sh"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
failed=0

# expect NAME STATUS PATTERN COMMAND...: runs the command, checks its exit code and that its
# output matches the extended regular expression.
expect() {
  local name=$1 want=$2 pattern=$3
  shift 3
  local out status
  out=$("$@" 2>&1)
  status=$?
  if [ "$status" -ne "$want" ] || ! grep -Eq "$pattern" <<<"$out"; then
    echo "FAIL ($name): exit $status (expected $want), output: $out" >&2
    failed=1
  else
    echo "$name: exit $status: $out"
  fi
}

fresh() {
  rm -rf "$work/$1"
  copy_game_data "$source" "$work/$1"
  echo "$work/$1"
}

# One descriptor value changed: the player's speed.
game=$(fresh descriptor)
sed -i '/^worldFTileVELO\r$/{n;s/^7\r$/8\r/}' "$game/TYPES/PLAYER.dll"
cmp -s "$game/TYPES/PLAYER.dll" "$source/demo/TYPES/PLAYER.dll" && { echo "FAIL: no velocity in PLAYER.dll" >&2; exit 1; }
expect "descriptor changed" 2 "another data set: its tile types differ" \
  "$orbix" --replay "$replay" --verify "$game"

game=$(fresh level)
printf 'TILE\r\n6\r\n10\r\n10\r\n5\r\n5\r\n0\r\n' >>"$game/LEVELS/LEVEL0.dll"
expect "level file changed" 2 "its levels differ" "$orbix" --replay "$replay" --verify "$game"

game=$(fresh config)
sed -i 's/^1280\r$/1279\r/' "$game/_DATA/app.txt"
expect "configuration changed" 2 "its configuration differ" "$orbix" --replay "$replay" --verify "$game"

game=$(fresh other)
expect "not a replay" 2 "not a replay file" "$orbix" --replay "$game/_DATA/app.txt" --verify "$game"
expect "no such file" 2 "cannot open the replay" "$orbix" --replay "$work/none" --verify "$game"

size=$(stat -c %s "$replay")
head -c $(( size * 2 / 3 )) "$replay" >"$work/cut.orbixreplay"
expect "cut inside a pass" 0 "cut off at byte .*whole passes.*|replay identical" \
  "$orbix" --replay "$work/cut.orbixreplay" --verify "$game"

# The random generator's digest is the last value of every check: the last byte of the
# file belongs to it.
cp "$replay" "$work/altered.orbixreplay"
python3 - "$work/altered.orbixreplay" <<'PY'
import sys
path = sys.argv[1]
data = bytearray(open(path, "rb").read())
data[-1] ^= 0x01
open(path, "wb").write(data)
PY
expect "recorded check altered" 1 "diverged at pass [0-9]+: the world differs in random generator" \
  "$orbix" --replay "$work/altered.orbixreplay" --verify "$game"

expect "record into a missing directory" 2 "cannot write the replay" \
  "$orbix" --record "$work/no/such/dir/x.orbixreplay" "$game"
exit $failed
