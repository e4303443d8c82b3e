#!/usr/bin/env bash
# A new game's Tiled project in the real Tiled: `tiled maps/orbix.tiled-project`, as the
# game's README says, opens the project with level 1. Descriptor fields changed in the
# tileset (a speed, a weapon by its name) and saved by Tiled come into the type's descriptor
# file with --import-tiled: only those value lines change and the old file is kept as .bak.
# An older map whose tileset still holds the values as exported does not undo the edit on
# its import; a field changed in two tilesets of one map to different values changes
# nothing.
source "$(dirname "$0")/lib/session.sh" "$@"

command -v tiled >/dev/null || fail "Tiled is not installed (scripts/install-deps.sh installs it)"
# Tiled's settings, session and runtime folder of its own, as on a new account.
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/config" XDG_RUNTIME_DIR="$WORK/xdg-runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

game="$WORK/game"
"$ORBIX" --new-game "$game" >/dev/null 2>"$WORK/new.err" || fail "--new-game: $(cat "$WORK/new.err")"
in_game() { (cd "$game" && "$ORBIX" "$@"); }

# The session beside the project opens a map: the new game's level 1; an export into a folder
# without one names its map, and a second export leaves the session as it is.
if ! { grep -q '"openFiles": \[\s*$' "$game/maps/orbix.tiled-session" &&
  grep -q '"level1.tmx"' "$game/maps/orbix.tiled-session"; }; then
  fail "the new game's Tiled session does not open level1.tmx"
fi
mkdir "$WORK/more"
in_game --export-tiled LEVELS/LEVEL-1.dll "$WORK/more/second.tmx" 2>/dev/null || fail "--export-tiled into a new folder"
in_game --export-tiled LEVELS/LEVEL0.dll "$WORK/more/title.tmx" 2>/dev/null || fail "--export-tiled beside it"
grep -q '"activeFile": "second.tmx"' "$WORK/more/orbix.tiled-session" ||
  fail "the first export into a folder does not name its map in the session: $(cat "$WORK/more/orbix.tiled-session")"

# set_member MAP OUT TYPE FIELD VALUE [TILESET]: the field of the type's descriptor set in the
# map's tileset, as Tiled's property editor sets it.
set_member() {
  python3 - "$@" <<'PY' || fail "could not edit $1"
import sys, xml.etree.ElementTree as ET
path, out, kind, field, value = sys.argv[1:6]
tree = ET.parse(path)
for tileset in tree.getroot().findall("tileset"):
    if len(sys.argv) > 6 and tileset.get("name") != sys.argv[6]:
        continue
    for tile in tileset.findall("tile"):
        if tile.get("type") != kind:
            continue
        for prop in tile.find("properties").findall("property"):
            if prop.get("name") != "descriptor":
                continue
            members = prop.find("properties")
            for m in members.findall("property"):
                if m.get("name") == field:
                    members.remove(m)
            m = ET.SubElement(members, "property", {"name": field, "value": value})
            if field == "useWeapon":
                m.set("propertytype", "weapon")
            elif field == "worldFTileVELO":
                m.set("type", "float")
tree.write(out, encoding="UTF-8", xml_declaration=True)
PY
}

enemy="$game/TYPES/ENEMY.dll"
cp "$enemy" "$WORK/ENEMY.before"
# value_of KEY: the value line after the last KEY line of the descriptor, as the engine reads.
value_of() { tr -d '\r' <"$enemy" | awk -v k="$1" 'NR % 2 == 1 { key = $0 } NR % 2 == 0 && key == k { v = $0 } END { print v }'; }

# The fields edited as Tiled's property editor does, then the README's command, in a window:
# Tiled names the open map and its project in the title; Ctrl+S saves the map with the
# project's types, which keeps the descriptor's fields (without the project Tiled drops them).
set_member "$game/maps/level1.tmx" "$WORK/edit1.tmx" ENEMY worldFTileVELO 5
set_member "$WORK/edit1.tmx" "$game/maps/level1.tmx" ENEMY useWeapon "22: bomb"
start_display 1600x1000
(cd "$game" && exec tiled --new-instance maps/orbix.tiled-project) >"$WORK/tiled.log" 2>&1 &
TILED_PID=$!
trap 'kill "$TILED_PID" 2>/dev/null; wait "$TILED_PID" 2>/dev/null; cleanup' EXIT
TILED_WINDOW=$(timeout 60 xdotool search --sync --name '^level1\.tmx \(orbix\)' | head -n 1)
[ -n "$TILED_WINDOW" ] ||
  fail "Tiled shows no window 'level1.tmx (orbix)': $(xdotool search --name . getwindowname %@ 2>/dev/null | sort -u | tr '\n' '|') $(tail -n 3 "$WORK/tiled.log")"
note "Tiled: $(xdotool getwindowname "$TILED_WINDOW")"
before=$(stat -c %Y.%s "$game/maps/level1.tmx")
saved=0
# Tiled tells nothing a test could wait for but the saved file: click into the map, save,
# and poll the file for up to two seconds before trying again.
for _ in $(seq 20); do
  xdotool mousemove 700 650 click 1
  sleep 0.5
  xdotool key ctrl+s
  for _ in $(seq 20); do
    [ "$(stat -c %Y.%s "$game/maps/level1.tmx")" != "$before" ] && { saved=1; break 2; }
    sleep 0.1
  done
done
[ "$saved" -eq 1 ] || fail "Tiled did not save the map"
shoot tiled-project root >/dev/null
kill "$TILED_PID" 2>/dev/null
wait "$TILED_PID" 2>/dev/null
grep -q '<property name="worldFTileVELO" type="float" value="5"/>' "$game/maps/level1.tmx" ||
  fail "Tiled did not keep the edited field in the map it saved"
cp "$game/maps/level1.tmx" "$game/maps/saved.tmx"
in_game --import-tiled maps/saved.tmx LEVELS/LEVEL1.dll >"$WORK/import.out" 2>"$WORK/import.err"
status=$?
note "import: $(tr '\n' '|' <"$WORK/import.out") $(tr '\n' '|' <"$WORK/import.err")"
[ "$status" -eq 0 ] || fail "--import-tiled of the edited map: exit code $status"
[ "$(value_of worldFTileVELO)" = 5 ] || fail "ENEMY's speed is '$(value_of worldFTileVELO)', expected 5"
[ "$(value_of useWeapon)" = 22 ] || fail "ENEMY's weapon is '$(value_of useWeapon)', expected 22"
cmp -s "$WORK/ENEMY.before" "$enemy.bak" || fail "ENEMY.dll.bak is not the descriptor as it was"
changed=$(diff <(tr -d '\r' <"$WORK/ENEMY.before") <(tr -d '\r' <"$enemy") | grep -c '^[<>]')
[ "$changed" -eq 4 ] || fail "$changed lines of ENEMY.dll changed, expected the two value lines"
grep -q "ENEMY.dll: worldFTileVELO '2' becomes '5'" "$WORK/import.out" || fail "the import does not say what it changed"
in_game --check >"$WORK/check.out" 2>&1 || fail "--check after the import: $(cat "$WORK/check.out")"

# The other maps still hold ENEMY as exported: their import keeps the file's values.
cp "$enemy" "$WORK/ENEMY.edited"
in_game --import-tiled maps/sector2.tmx LEVELS/LEVEL-1.dll >"$WORK/stale.out" 2>"$WORK/stale.err"
status=$?
[ "$status" -eq 1 ] || fail "--import-tiled of a map older than the descriptor: exit code $status, expected 1"
cmp -s "$WORK/ENEMY.edited" "$enemy" || fail "the older map undid the edit of ENEMY.dll"
grep -q "ENEMY.*worldFTileVELO' is '2' as exported, the descriptor file now gives '5'" "$WORK/stale.err" ||
  fail "the older map's import does not say why it keeps the file's value: $(cat "$WORK/stale.err")"

# Two tilesets of one map changing the speed differently: nothing changes.
python3 - "$game/maps/saved.tmx" "$WORK/twice.tmx" <<'PY' || fail "could not make a map of two tilesets"
import copy, sys, xml.etree.ElementTree as ET
tree = ET.parse(sys.argv[1])
root = tree.getroot()
first = root.find("tileset")
second = copy.deepcopy(first)
second.set("name", "again")
second.set("firstgid", str(int(first.get("firstgid")) + 1000))
root.insert(list(root).index(first) + 1, second)
tree.write(sys.argv[2], encoding="UTF-8", xml_declaration=True)
PY
set_member "$WORK/twice.tmx" "$game/maps/twice1.tmx" ENEMY worldFTileVELO 6 orbix
set_member "$game/maps/twice1.tmx" "$game/maps/twice.tmx" ENEMY worldFTileVELO 7 again
in_game --import-tiled maps/twice.tmx LEVELS/LEVEL1.dll >/dev/null 2>"$WORK/twice.err"
cmp -s "$WORK/ENEMY.edited" "$enemy" || fail "two disagreeing tilesets changed ENEMY.dll"
grep -q "another tile of the type gives another value: not kept" "$WORK/twice.err" ||
  fail "the disagreement is not named: $(cat "$WORK/twice.err")"
