#!/usr/bin/env bash
# orbix started in a directory without "_DATA\ini.txt", with no display: the error box goes
# to standard error, no credits file is written, and the program ends with exit code 0.
set -u
orbix=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/start"
cd "$scratch/start"

fail() { echo "FAIL: $*"; echo "--- standard error:"; cat "$scratch/stderr"; exit 1; }

SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 "$orbix" >"$scratch/stdout" 2>"$scratch/stderr"
status=$?
[ "$status" -eq 0 ] || fail "exit code $status, expected 0"
grep -qF 'ZORA ERROR ' "$scratch/stderr" || fail "no box title"
grep -qF '\_DATA\ini.txt Result:   0   FAIL' "$scratch/stderr" || fail "no box text"
[ ! -e COPYRIGHT.txt ] || fail "credits written although start-up failed"
echo "ok"
