#!/usr/bin/env bash
# Plays one recorded game of the shipped data back headless (orbix --replay FILE --verify)
# on a fresh copy of demo/ and fails, naming the pass and the fields, when the world no
# longer goes through the recorded states. When a change to the rules or the data means to
# change what the game does, record the games again: scripts/record-replays.sh.
#
#   tests/replays/verify.sh <orbix> <source-dir> <replay>
set -u
orbix=$1 source=$2 replay=$3
work=$(mktemp -d "/tmp/orbix-replay-$(basename "$replay" .orbixreplay).XXXXXX")
trap 'rm -rf "$work"' EXIT
# shellcheck source=tests/program/lib/game_data.sh
source "$source/tests/program/lib/game_data.sh"
copy_game_data "$source" "$work/game"
out=$("$orbix" --replay "$replay" --verify "$work/game" 2>&1)
status=$?
echo "$(basename "$replay"): $out"
if [ $status -ne 0 ]; then
  echo "FAIL: $(basename "$replay") exits with $status: the game no longer plays as recorded." >&2
  echo "If that change of behaviour is meant, record again with scripts/record-replays.sh and say why in the commit." >&2
  exit 1
fi
