#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/lib
# orbix --check on the shipped game (nothing wrong, exit code 0), on a copy broken in two
# places (one line each, exit code 1) and on a directory that holds no data set (exit code
# 2); the checked files stay as they were.
# shellcheck source=lib/session.sh
source "$(dirname "$0")/lib/session.sh" "$@"

GAME=$(copy_demo)
SUMS=$( (cd "$GAME" && find . -type f -print0 | sort -z | xargs -0 md5sum) )

(cd "$GAME" && "$ORBIX" --check) >"$WORK/check.out" 2>&1
status=$?
note "--check in the shipped game: exit code $status: $(cat "$WORK/check.out")"
[ "$status" -eq 0 ] || fail "the shipped game has problems: $(cat "$WORK/check.out")"
[ "$(cat "$WORK/check.out")" = "no problems found" ] || fail "unexpected output on the shipped game"

# The bonus is a pool that sleeps at every level start: without its descriptor nothing
# else changes.
rm "$GAME/TYPES/BONUS.dll"
printf 'FULLSCREEN\r\n{\r\n1\r\n}\r\n' >>"$GAME/_DATA/app.txt"
SUMS=$( (cd "$GAME" && find . -type f -print0 | sort -z | xargs -0 md5sum) )
"$ORBIX" --check "$GAME" >"$WORK/check.out" 2>&1
status=$?
note "--check on a broken copy: exit code $status"
sed 's/^/    /' "$WORK/check.out"
[ "$status" -eq 1 ] || fail "exit code $status for a broken data set, expected 1"
[ "$(wc -l < "$WORK/check.out")" -eq 2 ] || fail "expected exactly two problems"
grep -q '^_DATA\\app.txt:53: unknown key .FULLSCREEN.' "$WORK/check.out" || fail "the unknown key is not reported at _DATA\\app.txt:53"
grep -q '^_DATA\\types.txt:35: type BONUS has no descriptor' "$WORK/check.out" || fail "the missing descriptor is not reported at _DATA\\types.txt:35"
[ "$( (cd "$GAME" && find . -type f -print0 | sort -z | xargs -0 md5sum) )" = "$SUMS" ] || fail "--check changed the data set"
[ -e "$GAME/TYPES/BONUS.dll" ] && fail "--check made the missing descriptor"
[ -e "$GAME/COPYRIGHT.txt" ] && fail "--check wrote COPYRIGHT.txt"

mkdir -p "$WORK/empty"
"$ORBIX" --check "$WORK/empty" >"$WORK/check.out" 2>&1
status=$?
note "--check on an empty directory: exit code $status: $(cat "$WORK/check.out")"
[ "$status" -eq 2 ] || fail "exit code $status for a directory without data set, expected 2"

# Many records with one problem: one line that counts them, every one with --verbose.
MANY=$(copy_demo many)
awk '/^ENGINETILEINFOEND/ { for (i = 0; i < 50; ++i) printf "TILE\r\n9999\r\n0\r\n0\r\n8\r\n8\r\n2\r\n" } { print }' \
  "$MANY/LEVELS/LEVEL-1.dll" >"$WORK/level" && mv "$WORK/level" "$MANY/LEVELS/LEVEL-1.dll"
"$ORBIX" --check "$MANY" >"$WORK/check.out" 2>&1
status=$?
note "--check with 50 records of an unknown type: exit code $status, $(wc -l < "$WORK/check.out") lines"
sed 's/^/    /' "$WORK/check.out"
[ "$status" -eq 1 ] || fail "exit code $status, expected 1"
[ "$(wc -l < "$WORK/check.out")" -eq 1 ] || fail "expected one line for the 50 records"
grep -q 'type 9999 is not in the catalogue .*(and 49 more like it' "$WORK/check.out" || fail "the line does not count the records"
"$ORBIX" --check --verbose "$MANY" >"$WORK/check.out" 2>&1
[ "$(grep -c 'type 9999 is not in the catalogue' "$WORK/check.out")" -eq 50 ] || fail "--verbose does not list every record"

# A data set the engine completes itself: start-up writes the descriptors of types that have
# none, and the next check finds nothing in what it wrote.
FRESH=$(copy_demo fresh)
rm "$FRESH/TYPES/STAR.dll" "$FRESH/TYPES/CLOUD.dll" "$FRESH/TYPES/TUFT.dll"
start_game "$FRESH"
end_with_escape
for type in STAR CLOUD TUFT; do
  [ -s "$FRESH/TYPES/$type.dll" ] || fail "start-up did not write TYPES/$type.dll"
done
"$ORBIX" --check "$FRESH" >"$WORK/check.out" 2>&1
status=$?
note "--check after start-up wrote three descriptors: exit code $status: $(cat "$WORK/check.out")"
[ "$status" -eq 0 ] || fail "what the engine wrote does not check clean"
