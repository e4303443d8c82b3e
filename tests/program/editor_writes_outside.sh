#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/lib disable=SC2119
# The editor in a data set that aims its writes outside itself, run as a level designer who is
# not root: DEV as a link to a folder elsewhere, then the world file as a link to a file
# elsewhere. F11 and the recovery file at Escape write nothing outside: each refused write
# is named on standard error, the save fails as on a read-only file (back to the title), and
# a world file that was a link stays one.
# shellcheck source=lib/session.sh
source "$(dirname "$0")/lib/session.sh" "$@"
# shellcheck source=lib/unprivileged.sh
source "$(dirname "$0")/lib/unprivileged.sh"

TYPE=19   # CRYSTAL

GAME=$(copy_demo)
OUTSIDE="$WORK/outside"
mkdir -p "$OUTSIDE/dev"
cp "$GAME/DEV/"* "$OUTSIDE/dev/"
cp "$GAME/DEV/FDEVWORLD.dll" "$OUTSIDE/world.dll"
as_designer "$GAME" "$OUTSIDE"
SUMS=$( (cd "$OUTSIDE" && find . -print0 | sort -z | xargs -0 stat -c '%n %s %Y' && find . -type f -print0 | sort -z | xargs -0 md5sum) )

# outside_unchanged WHEN: nothing outside the data directory was made or changed.
outside_unchanged() {
  [ "$( (cd "$OUTSIDE" && find . -print0 | sort -z | xargs -0 stat -c '%n %s %Y' && find . -type f -print0 | sort -z | xargs -0 md5sum) )" = "$SUMS" ] ||
    fail "something outside the data directory changed $1: $(ls -lR "$OUTSIDE")"
  note "nothing outside changed $1"
}

start_display

# --- DEV is a link to a folder elsewhere ---
rm -r "$GAME/DEV"
ln -s "$OUTSIDE/dev" "$GAME/DEV"
start_as_designer "$GAME"
start_level_one
open_editor
place_type $TYPE 400 500
press F11
wait_said "not writing .*DEV/FDEVWORLD.dll: its folder lies outside"
outside_unchanged "after F11 through the DEV link"
grep -q "not writing .*DEV/FDEVWORLD.dll: its folder lies outside" "$WORK/orbix.stderr" ||
  fail "no word on standard error about the refused save"
press F9
wait_title
note "the title shows again after F9: the save failed"
open_editor
place_type $TYPE 420 520
end_with_escape
outside_unchanged "after Escape in the editor"
grep -q "not writing .*DEV/FDEVWORLD.recovered.dll: its folder lies outside" "$WORK/orbix.stderr" ||
  fail "no word on standard error about the refused recovery file"
note "standard error: $(grep -m1 'not writing' "$WORK/orbix.stderr")"

# --- the world file is a link to a file elsewhere ---
rm "$GAME/DEV"
mkdir "$GAME/DEV"
ln -s "$OUTSIDE/world.dll" "$GAME/DEV/FDEVWORLD.dll"
chown -h 65534:65534 "$GAME/DEV" "$GAME/DEV/FDEVWORLD.dll" 2>/dev/null
start_as_designer "$GAME"
open_editor
place_type $TYPE 400 500
press F11
wait_said "not writing .*DEV/FDEVWORLD.dll: it is a link that leads outside"
end_with_escape
outside_unchanged "after F11 and Escape with the world file a link"
[ -L "$GAME/DEV/FDEVWORLD.dll" ] || fail "the linked world file is no longer a link"
grep -q "not writing .*DEV/FDEVWORLD.dll: it is a link that leads outside" "$WORK/orbix.stderr" ||
  fail "no word on standard error about the refused save through the link"
note "standard error: $(grep -m1 'not writing' "$WORK/orbix.stderr")"
echo "ok"
