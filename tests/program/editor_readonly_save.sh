#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/lib disable=SC2119
# F11 as a level designer who is not root (orbix runs as user 65534 when the tests run as
# root). A world file made read-only is not replaced: the save fails as a file that cannot
# be created does, says why, and sends the game back to the title, whose load keeps the
# unsaved world in the recovery file first. In a read-only directory as well
# the save fails, and Escape in the editor cannot keep the world in a recovery file either:
# it says so on standard error and ends as always.
# shellcheck source=lib/session.sh
source "$(dirname "$0")/lib/session.sh" "$@"
# shellcheck source=lib/unprivileged.sh
source "$(dirname "$0")/lib/unprivileged.sh"

TYPE=19   # CRYSTAL
WORLD_FILE=DEV/FDEVWORLD.dll

GAME=$(copy_demo)
as_designer "$GAME"
cp "$GAME/$WORLD_FILE" "$WORK/world-before.dll"
dev_files() { find "$GAME/DEV" -mindepth 1 -maxdepth 1 -printf '%f\n' | sort; }
dev_files >"$WORK/dev-before.txt"

# unchanged WHEN: the world file and the DEV directory are as they were.
unchanged() {
  cmp -s "$GAME/$WORLD_FILE" "$WORK/world-before.dll" || fail "$WORLD_FILE was replaced $1"
  dev_files | diff -q - "$WORK/dev-before.txt" >/dev/null ||
    fail "DEV holds other files $1: $(dev_files | paste -sd ' ')"
  note "$WORLD_FILE and DEV unchanged $1"
}

start_display

# --- a read-only world file ---
chmod a-w "$GAME/$WORLD_FILE"
start_as_designer "$GAME"
start_level_one
open_editor
place_type $TYPE 400 500
press F11
wait_said "^orbix: Not saved: "
unchanged "after F11 on the read-only file"
grep -q "^orbix: Not saved: $WORLD_FILE: the file is read-only$" "$WORK/orbix.stderr" ||
  fail "standard error does not say that $WORLD_FILE is read-only"
# The failed save set the level to the title's: leaving the editor shows the title again,
# and the title's load first keeps the unsaved world in the recovery file.
press F9
wait_title
note "the title shows again after F9"
grep -q "unsaved world is kept in .*DEV/FDEVWORLD.recovered.dll" "$WORK/orbix.stderr" ||
  fail "the title's load did not keep the unsaved world"
rm "$GAME/DEV/FDEVWORLD.recovered.dll"
end_with_escape
unchanged "after Escape in the game"

# --- a read-only directory, and a read-only world file in it ---
chmod a-w "$GAME/DEV"
start_as_designer "$GAME"
open_editor
place_type $TYPE 400 500
press F11
wait_said "^orbix: Not saved: "
unchanged "after F11 in the read-only directory"
end_with_escape
chmod u+w "$GAME/DEV"
unchanged "after Escape in the editor"
grep -q "could not be written to .*DEV/FDEVWORLD.recovered.dll" "$WORK/orbix.stderr" ||
  fail "no word on standard error that the unsaved world could not be kept"
note "standard error: $(head -n 1 "$WORK/orbix.stderr")"
echo "ok"
