#!/usr/bin/env bash
# orbix started with no data set at hand (no "_DATA\ini.txt" in the directory given or the
# current one, no installed game beside the program): it says what it looked for and how to
# start the game, exits with 2 as --check does, shows no error box and writes nothing. A
# data set that is there but broken still gets the configuration chain's box.
set -u
orbix=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/start" "$scratch/given"
cd "$scratch/start" || exit 1

fail() { echo "FAIL: $*"; echo "--- standard error:"; cat "$scratch/stderr"; exit 1; }

for where in "" "$scratch/given"; do
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 "$orbix" ${where:+"$where"} >"$scratch/stdout" 2>"$scratch/stderr"
  status=$?
  looked=${where:-$scratch/start}
  [ "$status" -eq 2 ] || fail "exit code $status without a data set in '$looked', expected 2"
  grep -qF "_DATA/ini.txt in '$looked'" "$scratch/stderr" || fail "the message does not say where it looked"
  grep -qF "orbix DATADIR" "$scratch/stderr" || fail "the message does not say how to start the game"
  grep -qF 'ZORA ERROR' "$scratch/stderr" && fail "an error box for a data set that is not there"
  [ -z "$(find "$scratch/start" "$scratch/given" -mindepth 1)" ] || fail "files written without a data set"
done
head -n 2 "$scratch/stderr"

# Broken, not missing: the root file names an application settings file that is not there.
mkdir "$scratch/given/_DATA"
printf 'DEFAULTINISCRIPT\r\n{\r\n_DATA\\missing.txt\r\n}\r\n' >"$scratch/given/_DATA/ini.txt"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 "$orbix" "$scratch/given" >"$scratch/stdout" 2>"$scratch/stderr"
status=$?
[ "$status" -eq 0 ] || fail "exit code $status for a broken data set, expected 0"
grep -qF 'ZORA ERROR ' "$scratch/stderr" || fail "no box title for a broken data set"
grep -qF "$scratch/given/_DATA/missing.txt Result:   0   FAIL" "$scratch/stderr" || fail "no box text for a broken data set"
echo "ok"
