#!/usr/bin/env bash
# What --verify says of replays it cannot use or that were cut short, headless on copies of
# the shipped data: another data set is refused with exit code 2 naming the part (or, for a
# replay recorded now, the file) that differs, and nothing is written; a file that is no
# replay, a directory, a FIFO, a device or a header without its checks, exit 2 at once; a
# replay cut inside a pass plays its whole passes and passes; a replay whose recorded world
# check was altered diverges, exit 1, naming the pass; a game recorded here plays back on a
# copy with LF line ends and with another window mode, and is refused naming the descriptor
# whose value changed, or the file and its keys that count for a configuration value. --record into a directory that does not exist fails at once with
# 2; into a file that fills up (/dev/full, a full disk), the game goes on and ends with 1
# after one line naming the file, the pass and the reason.
#
#   tests/replays/unusable.sh <orbix> <source-dir>
set -u
orbix=$1 source=$2
replay=$source/tests/replays/title.orbixreplay
work=$(mktemp -d /tmp/orbix-replay-unusable.XXXXXX)
trap 'umount "$work/small" 2>/dev/null; rm -rf "$work"' EXIT
# shellcheck source=tests/program/lib/game_data.sh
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
  rm -rf "${work:?}/${1:?}"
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
rm -f "$game/COPYRIGHT.txt"
expect "level file changed" 2 "its levels differ" "$orbix" --replay "$replay" --verify "$game"
[ -e "$game/COPYRIGHT.txt" ] && { echo "FAIL: a refused replay wrote COPYRIGHT.txt" >&2; failed=1; }

game=$(fresh config)
sed -i 's/^1280\r$/1279\r/' "$game/_DATA/app.txt"
expect "configuration changed" 2 "its configuration differ" "$orbix" --replay "$replay" --verify "$game"

# The data set's own advice for playing in a window (WINDOWMODE 0 or 1) changes nothing the
# world does: replays of every kind still play.
window_mode() { sed -i '/^WINDOWMODE\r\?$/{n;n;s/^1\(\r\?\)$/'"$2"'\1/}' "$1/_DATA/app.txt"; }
game=$(fresh advice)
window_mode "$game" 0
cmp -s "$game/_DATA/app.txt" "$source/demo/_DATA/app.txt" && { echo "FAIL: no WINDOWMODE in app.txt" >&2; exit 1; }
expect "first replay, window mode changed" 0 "replay identical" "$orbix" --replay "$replay" --verify "$game"

game=$(fresh other)
expect "not a replay" 2 "'$game/_DATA/app.txt' is not a replay file" \
  "$orbix" --replay "$game/_DATA/app.txt" --verify "$game"
expect "no such file" 2 "cannot open the replay" "$orbix" --replay "$work/none" --verify "$game"
expect "a directory" 2 "it is a folder" "$orbix" --replay "$work" --verify "$game"
mkfifo "$work/fifo"
# A FIFO nobody writes to is refused, not waited on (the timeout only keeps a fault from
# hanging the test).
expect "a FIFO" 2 "is not a regular file" timeout 60 "$orbix" --replay "$work/fifo" --verify "$game"
expect "a device" 2 "is not a regular file" timeout 60 "$orbix" --replay /dev/zero --verify "$game"

# The header's name of the checks' fields renamed: nothing could be compared.
python3 - "$replay" "$work/renamed.orbixreplay" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
assert data.count(b"\x06checks") == 1
open(sys.argv[2], "wb").write(data.replace(b"\x06checks", b"\x06checkz"))
PY
expect "checks renamed" 2 "the replay's header has no 'checks' field" \
  "$orbix" --replay "$work/renamed.orbixreplay" --verify "$game"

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
# That replay comes from a build that did not name itself: a build that knows its own says so.
this=$("$orbix" --version | head -n 1)
if [[ $this == *"(build "* ]]; then
  expect "diverged, from an earlier build" 1 \
    "recorded by an earlier build of orbix [^ ]+, made before replays named their build; this is ${this//[()]/.}\$" \
    "$orbix" --replay "$work/altered.orbixreplay" --verify "$game"
fi

expect "record into a missing directory" 2 "cannot write the replay" \
  "$orbix" --record "$work/no/such/dir/x.orbixreplay" "$game"

# record FILE GAME SECONDS: plays the title headless for a while, then ends it as Ctrl+C
# does; sets STATUS and ERR (standard error).
record() {
  "$orbix" --record "$1" "$2" 2>"$work/record.err" &
  local pid=$!
  sleep "$3"
  kill -TERM "$pid"
  wait "$pid"
  STATUS=$?
  ERR=$(cat "$work/record.err")
}

# check_broken NAME FILE: exit 1 and exactly one line, naming the file, the pass, the reason.
check_broken() {
  if [ "$STATUS" -ne 1 ] || [ "$(wc -l <<<"$ERR")" -ne 1 ] ||
     ! grep -Eq "recording to '$2' stopped after pass [0-9]+: No space left on device" <<<"$ERR"; then
    echo "FAIL ($1): exit $STATUS, standard error: $ERR" >&2
    failed=1
  else
    echo "$1: exit $STATUS: $ERR"
  fi
}

record /dev/full "$game" 2
check_broken "record into /dev/full" /dev/full

# A full disk, where this user may mount one.
if mkdir -p "$work/small" && mount -t tmpfs -o size=16k tmpfs "$work/small" 2>/dev/null; then
  head -c 12000 /dev/urandom >"$work/small/filler"
  record "$work/small/game.orbixreplay" "$game" 3
  check_broken "record onto a full disk" "$work/small/game.orbixreplay"
  umount "$work/small"
fi

# A game recorded now names its data files one by one, by what the engine reads of them.
record "$work/new.orbixreplay" "$game" 2
[ "$STATUS" = 0 ] || { echo "FAIL: recording the title ended with $STATUS: $ERR" >&2; failed=1; }
lf=$(fresh lf)
find "$lf" -type f \( -name '*.txt' -o -name '*.dll' \) -exec sed -i 's/\r$//' {} +
expect "recorded here, played on LF line ends" 0 "replay identical" \
  "$orbix" --replay "$work/new.orbixreplay" --verify "$lf"
window_mode "$lf" 0
expect "recorded here, window mode changed" 0 "replay identical" \
  "$orbix" --replay "$work/new.orbixreplay" --verify "$lf"
sed -i 's/^1280$/1279/' "$lf/_DATA/app.txt"
expect "recorded here, the design width changed" 2 \
  "another data set: _DATA/app.txt \(its RESBASEW, RESBASEH, PICTUREALPHA or APPINIFILE\) differs" \
  "$orbix" --replay "$work/new.orbixreplay" --verify "$lf"
# A descriptor's value, not only its keys, is part of what the engine reads.
game=$(fresh descriptor-now)
sed -i '/^worldFTileVELO\r$/{n;s/^7\r$/8\r/}' "$game/TYPES/PLAYER.dll"
expect "recorded here, a descriptor value changed" 2 "another data set: TYPES/PLAYER.dll differs" \
  "$orbix" --replay "$work/new.orbixreplay" --verify "$game"
exit $failed
