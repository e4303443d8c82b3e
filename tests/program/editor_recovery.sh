#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/lib disable=SC2119
# The FREE editor's unsaved work survives the end of the program. Escape in the editor with
# an object placed since the last load writes the world to DEV\FDEVWORLD.recovered.dll (the
# world file format) and says so on standard error; the world file stays as it was. The next
# start repeats the notice; Escape without changes writes nothing. A quit request (what
# closing the window sends; here SIGTERM, which ends the program the same way) keeps the
# work too, and the earlier recovery file, not yet taken over, is kept as its .bak.
# shellcheck source=lib/session.sh
source "$(dirname "$0")/lib/session.sh" "$@"
# shellcheck source=lib/unprivileged.sh
source "$(dirname "$0")/lib/unprivileged.sh"

TYPE=19   # CRYSTAL: picture 48 x 72
WORLD_FILE=DEV/FDEVWORLD.dll
RECOVERY=DEV/FDEVWORLD.recovered.dll

GAME=$(copy_demo)
as_designer "$GAME"
cp "$GAME/$WORLD_FILE" "$WORK/world-before.dll"
title_records=$(grep -c $'^TILE\r$' "$GAME/LEVELS/LEVEL0.dll")

# recovered RECORDS X Y: the recovery file holds RECORDS records and ends with a crystal at
# (X, Y).
recovered() {
  [ -f "$GAME/$RECOVERY" ] || fail "no $RECOVERY"
  local records last
  records=$(grep -c $'^TILE\r$' "$GAME/$RECOVERY")
  last=$(tr -d '\r' <"$GAME/$RECOVERY" | tail -n 8 | paste -sd ' ')
  note "$RECOVERY: $records records, ends with: $last"
  [ "$records" -eq "$1" ] || fail "$records records recovered, expected $1"
  [[ "$last" =~ ^TILE\ $TYPE\ $2\ $3\ 48\ 72\ [0-9]+\ ENGINETILEINFOEND$ ]] ||
    fail "the recovered world does not end with the placed crystal at ($2, $3)"
  [ "$(grep -c $'\r$' "$GAME/$RECOVERY")" -eq $(( records * 7 + 1 )) ] ||
    fail "not every line of $RECOVERY ends with CR LF"
}

notice() { grep '^orbix: ' "$WORK/orbix.stderr"; }

start_display

# --- Escape in the editor with a placed object ---
start_as_designer "$GAME"
open_editor
place_type $TYPE 400 500
end_with_escape
recovered $(( title_records + 1 )) 400 500
cmp -s "$GAME/$WORLD_FILE" "$WORK/world-before.dll" || fail "$WORLD_FILE changed"
notice >"$WORK/notice.txt"
[ "$(wc -l <"$WORK/notice.txt")" -eq 2 ] || fail "expected a two-line notice on standard error"
grep -q "$GAME/$RECOVERY" "$WORK/notice.txt" || fail "the notice does not name $GAME/$RECOVERY"
note "notice: $(head -n 1 "$WORK/notice.txt")"
cp "$GAME/$RECOVERY" "$WORK/first-recovery.dll"

# --- the next start repeats it; Escape without changes writes nothing ---
start_as_designer "$GAME"
notice | diff -q - "$WORK/notice.txt" >/dev/null || fail "the next start does not repeat the notice"
note "the next start repeats the notice"
open_editor
end_with_escape
cmp -s "$GAME/$RECOVERY" "$WORK/first-recovery.dll" || fail "Escape without changes rewrote $RECOVERY"
[ ! -e "$GAME/$RECOVERY.bak" ] || fail "Escape without changes made a backup"

# --- a quit request in the editor ---
start_as_designer "$GAME"
open_editor
place_type $TYPE 600 450
kill -TERM "$ORBIX_PID"
wait_exit 10 || fail "orbix still running 10 s after the quit request"
[ "$ORBIX_STATUS" -eq 0 ] || fail "exit code $ORBIX_STATUS after the quit request, expected 0"
recovered $(( title_records + 1 )) 600 450
cmp -s "$GAME/$RECOVERY.bak" "$WORK/first-recovery.dll" || fail "the earlier recovery was not kept as $RECOVERY.bak"
note "the earlier recovery is kept as $RECOVERY.bak"
echo "ok"
