#!/usr/bin/env bash
# orbix --check on the shipped game (nothing wrong, exit code 0), on a copy broken in two
# places (one line each, exit code 1) and on a directory that holds no data set (exit code
# 2); the checked files stay as they were.
source "$(dirname "$0")/lib/session.sh" "$@"

GAME=$(copy_demo)
SUMS=$( (cd "$GAME" && find . -type f -print0 | sort -z | xargs -0 md5sum) )

(cd "$GAME" && "$ORBIX" --check) >"$WORK/check.out" 2>&1
status=$?
note "--check in the shipped game: exit code $status: $(cat "$WORK/check.out")"
[ "$status" -eq 0 ] || fail "the shipped game has problems: $(cat "$WORK/check.out")"
[ "$(cat "$WORK/check.out")" = "no problems found" ] || fail "unexpected output on the shipped game"

rm "$GAME/TYPES/STAR.dll"
printf 'FULLSCREEN\r\n{\r\n1\r\n}\r\n' >>"$GAME/_DATA/app.txt"
SUMS=$( (cd "$GAME" && find . -type f -print0 | sort -z | xargs -0 md5sum) )
"$ORBIX" --check "$GAME" >"$WORK/check.out" 2>&1
status=$?
note "--check on a broken copy: exit code $status"
sed 's/^/    /' "$WORK/check.out"
[ "$status" -eq 1 ] || fail "exit code $status for a broken data set, expected 1"
[ "$(wc -l < "$WORK/check.out")" -eq 2 ] || fail "expected exactly two problems"
grep -q '^_DATA\\app.txt:53: unknown key .FULLSCREEN.' "$WORK/check.out" || fail "the unknown key is not reported at _DATA\\app.txt:53"
grep -q '^_DATA\\types.txt:7: type STAR has no descriptor' "$WORK/check.out" || fail "the missing descriptor is not reported at _DATA\\types.txt:7"
[ "$( (cd "$GAME" && find . -type f -print0 | sort -z | xargs -0 md5sum) )" = "$SUMS" ] || fail "--check changed the data set"
[ -e "$GAME/TYPES/STAR.dll" ] && fail "--check made the missing descriptor"
[ -e "$GAME/COPYRIGHT.txt" ] && fail "--check wrote COPYRIGHT.txt"

mkdir -p "$WORK/empty"
"$ORBIX" --check "$WORK/empty" >"$WORK/check.out" 2>&1
status=$?
note "--check on an empty directory: exit code $status: $(cat "$WORK/check.out")"
[ "$status" -eq 2 ] || fail "exit code $status for a directory without data set, expected 2"
