#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/lib disable=SC1003,SC2015,SC2119
# Levels through Tiled and back: the shipped levels 0, 1 and -1 and a world of odd sizes,
# exported with --export-tiled, saved by Tiled's own command line as TMX and as JSON, and
# imported with --import-tiled, come back byte for byte. A map edited as a Tiled user would (objects moved,
# one deleted, one added from the tileset, the tileset kept in a .tsx of its own) imports
# and plays, its new object on screen. Maps with things orbix cannot keep import with exit
# code 1 and a line for each; maps it cannot use at all, and world files the user may not
# write, give exit code 2 and leave the world file as it was. The commands find the data set
# from the world file's folder (or take --data) and name a missing output folder; an import
# that would empty the level or one of its layers writes nothing unless --force, keeps the
# replaced level as .bak, and --dry-run tells the changes per layer; a map that changes object
# 0's type says what object 0 is for; template instances come in as Tiled detaches them; a
# tileset that is /dev/zero or a FIFO, a map that is a FIFO and JSON nested 100,000 deep are
# refused at once.
# shellcheck source=lib/session.sh
source "$(dirname "$0")/lib/session.sh" "$@"

command -v tiled >/dev/null || fail "Tiled is not installed (scripts/install-deps.sh installs it)"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$WORK/xdg-runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

GAME=$(copy_demo)
MAPS="$WORK/maps"
mkdir -p "$MAPS"

# in_game ARGUMENTS...: orbix in the data copy, as a designer runs it there.
in_game() { (cd "$GAME" && "$ORBIX" "$@"); }

# Besides the shipped levels, a world of sizes Tiled treats in its own way: none (Tiled
# would give the object its picture's size) and negative.
printf 'TILE\r\n19\r\n10\r\n20\r\n0\r\n0\r\n0\r\nTILE\r\n19\r\n-30\r\n-40\r\n-48\r\n-72\r\n3\r\nTILE\r\n6\r\n5\r\n5\r\n0\r\n7\r\n64\r\nENGINETILEINFOEND\r\n' \
  >"$GAME/LEVELS/LEVEL5.dll"

# --- the shipped levels, through Tiled in both formats ---
for level in 0 1 -1 5; do
  world="LEVELS/LEVEL$level.dll"
  in_game --export-tiled "$world" "$MAPS/level$level.tmx" 2>>"$WORK/orbix.stderr"
  status=$?
  [ "$status" -eq 0 ] || fail "--export-tiled $world: exit code $status"
  for format in tmx json; do
    saved="$MAPS/tiled$level.$format"
    timeout 120 tiled --export-map "$format" "$MAPS/level$level.tmx" "$saved" 2>>"$WORK/tiled.log" ||
      fail "Tiled could not save level $level as $format: $(tail -n 3 "$WORK/tiled.log")"
    in_game --import-tiled "$saved" "$MAPS/back$level$format.dll" 2>>"$WORK/orbix.stderr"
    status=$?
    [ "$status" -eq 0 ] || fail "--import-tiled $saved: exit code $status"
    cmp -s "$GAME/$world" "$MAPS/back$level$format.dll" ||
      fail "level $level through Tiled's $format is not the same file: $(diff <(tr -d '\r' <"$GAME/$world") <(tr -d '\r' <"$MAPS/back$level$format.dll") | head -n 8)"
    note "level $level: $(grep -c $'^TILE\r$' "$GAME/$world") objects, through Tiled's $format and back byte for byte"
  done
done

# --- a map edited as a Tiled user would, its tileset in a .tsx beside it ---
EDITED="$MAPS/edited"
mkdir -p "$EDITED/tiles"
python3 - "$MAPS/tiled0.tmx" "$EDITED" <<'PY' || fail "could not edit the map"
import sys, xml.etree.ElementTree as ET
source, folder = sys.argv[1], sys.argv[2]
tree = ET.parse(source)
root = tree.getroot()
tileset = root.find("tileset")
# The images are named from the map's folder; the tileset file sits one folder deeper.
for image in tileset.iter("image"):
    image.set("source", "../" + image.get("source"))
external = ET.ElementTree(ET.Element("tileset", {k: v for k, v in tileset.attrib.items() if k != "firstgid"}))
external.getroot().extend(list(tileset))
ET.indent(external)
external.write(folder + "/tiles/orbix.tsx", encoding="UTF-8", xml_declaration=True)
index = list(root).index(tileset)
root.remove(tileset)
root.insert(index, ET.Element("tileset", {"firstgid": "1", "source": "tiles/orbix.tsx"}))
objects = {o.get("id"): (group, o) for group in root.iter("objectgroup") for o in group.iter("object")}
group, moved = objects["3"]
moved.set("x", "100"); moved.set("y", "206")
group, deleted = objects["4"]
group.remove(deleted)
# On layer 0, which stands still on the title, in the sky left of the logo.
back = root.findall("objectgroup")[0]
new_id = root.get("nextobjectid")
back.append(ET.Element("object", {"id": new_id, "gid": "20", "x": "200", "y": "172", "width": "48", "height": "72"}))
root.set("nextobjectid", str(int(new_id) + 1))
tree.write(folder + "/title.tmx", encoding="UTF-8", xml_declaration=True)
PY
in_game --import-tiled "$EDITED/title.tmx" "$MAPS/edited.dll" 2>>"$WORK/orbix.stderr"
status=$?
[ "$status" -eq 0 ] || fail "--import-tiled of the edited map: exit code $status"
records=$(grep -c $'^TILE\r$' "$MAPS/edited.dll")
shipped=$(grep -c $'^TILE\r$' "$GAME/LEVELS/LEVEL0.dll")
[ "$records" -eq "$shipped" ] || fail "the edited map gave $records objects, expected $shipped (one deleted, one added)"
third=$(tr -d '\r' <"$MAPS/edited.dll" | sed -n '15,21p' | paste -sd ' ')
[ "$third" = "TILE 6 100 200 6 6 0" ] || fail "the moved object reads '$third', expected 'TILE 6 100 200 6 6 0'"
last=$(tr -d '\r' <"$MAPS/edited.dll" | tail -n 8 | paste -sd ' ')
[ "$last" = "TILE 19 200 100 48 72 0 ENGINETILEINFOEND" ] || fail "the added object is not last: '$last'"
note "edited title map: $records objects, the moved one at (100, 200), the added crystal last"

cp "$MAPS/edited.dll" "$GAME/LEVELS/LEVEL0.dll"
start_game "$GAME"
wait_title
shown=$(picture_shown "$(shoot edited-title)" 200 100 "$GAME/GFX/crystal.png")
expect_at_least "the added crystal's colours at (200, 100) on the title, percent" "$shown" 60
[ -n "${ORBIX_SCREENSHOT_DIR:-}" ] && convert "$SHOTS/edited-title.ppm" "$ORBIX_SCREENSHOT_DIR/tiled-edited-title.png"
end_with_escape

# --- what cannot be kept: one line each, exit code 1 ---
cat >"$MAPS/partial.json" <<'JSON'
{ "type": "map", "width": 80, "height": 50, "tilewidth": 16, "tileheight": 16,
  "tilesets": [ { "firstgid": 1, "source": "edited/tiles/orbix.tsx" } ],
  "layers": [
    { "type": "tilelayer", "id": 1, "name": "ground", "data": [] },
    { "type": "objectgroup", "id": 2, "name": "layer 3", "objects": [
      { "id": 7, "gid": 20, "x": 10, "y": 100, "width": 48, "height": 72 },
      { "id": 8, "gid": 2147483668, "x": 60, "y": 100, "width": 48, "height": 72 },
      { "id": 9, "x": 0, "y": 0, "width": 10, "height": 10, "text": { "text": "hello" } },
      { "id": 10, "gid": 999, "x": 0, "y": 0, "width": 10, "height": 10 } ] } ] }
JSON
in_game --import-tiled "$MAPS/partial.json" "$MAPS/partial.dll" 2>"$WORK/partial.err"
status=$?
sed 's/^/    /' "$WORK/partial.err"
[ "$status" -eq 1 ] || fail "a map with things left out: exit code $status, expected 1"
for expected in "layer 1 ('ground'): a tilelayer" "object 8: flipped; flips are not kept" \
                "object 9: a text object" "object 10: gid 999"; do
  grep -qF "$expected" "$WORK/partial.err" || fail "no line '$expected'"
done
[ "$(tr -d '\r' <"$MAPS/partial.dll" | paste -sd ' ')" = "TILE 19 10 28 48 72 3 TILE 19 60 28 48 72 3 ENGINETILEINFOEND" ] ||
  fail "the kept objects are not written as expected: $(tr -d '\r' <"$MAPS/partial.dll" | paste -sd ' ')"

# --- nothing usable, or nowhere to write: exit code 2, the world file as it was ---
cp "$GAME/LEVELS/LEVEL1.dll" "$MAPS/keep.dll"
sum=$(md5sum <"$MAPS/keep.dll")
printf '<map><objectgroup name="layer 0"><object id="1"' >"$MAPS/cut.tmx"
printf '{"type":"map","tilesets":[{"firstgid":1,"tiles":[{"id":0,"image":"nothing.png"}]}],"layers":[{"type":"objectgroup","name":"layer 0","objects":[{"id":1,"gid":1,"width":4,"height":4}]}]}' >"$MAPS/unknown.json"
for map in cut.tmx unknown.json missing.tmx; do
  in_game --import-tiled "$MAPS/$map" "$MAPS/keep.dll" 2>"$WORK/bad.err"
  status=$?
  note "$map: exit code $status: $(head -n 1 "$WORK/bad.err")"
  [ "$status" -eq 2 ] || fail "$map: exit code $status, expected 2"
  [ "$(md5sum <"$MAPS/keep.dll")" = "$sum" ] || fail "$map changed the world file"
done
# --- from anywhere: the data set is the one above the world file, or the one named ---
(cd "$WORK" && "$ORBIX" --export-tiled "${GAME#"$WORK"/}/LEVELS/LEVEL1.dll" maps/anywhere.tmx) 2>"$WORK/anywhere.err"
status=$?
[ "$status" -eq 0 ] || fail "--export-tiled from outside the data directory: exit code $status: $(cat "$WORK/anywhere.err")"
(cd / && "$ORBIX" --import-tiled "$MAPS/anywhere.tmx" "$MAPS/anywhere.dll" --data "$GAME") 2>>"$WORK/anywhere.err"
status=$?
[ "$status" -eq 0 ] || fail "--import-tiled with --data: exit code $status: $(cat "$WORK/anywhere.err")"
cmp -s "$GAME/LEVELS/LEVEL1.dll" "$MAPS/anywhere.dll" || fail "level 1 exported and imported from elsewhere is not the same file"
(cd "$WORK" && "$ORBIX" --export-tiled "$MAPS/anywhere.dll" nowhere/level1.tmx --data "$GAME") 2>"$WORK/folder.err"
status=$?
note "no output folder: exit code $status: $(cat "$WORK/folder.err")"
[ "$status" -eq 2 ] || fail "an output folder that does not exist: exit code $status, expected 2"
grep -qF "the folder 'nowhere' does not exist" "$WORK/folder.err" || fail "the missing folder is not named as the reason"
(cd / && "$ORBIX" --export-tiled "$MAPS/anywhere.dll" "$MAPS/lost.tmx") 2>"$WORK/lost.err"
status=$?
[ "$status" -eq 2 ] && grep -qF -- "--data DIR" "$WORK/lost.err" ||
  fail "a world with no data set above it: exit code $status, $(cat "$WORK/lost.err")"
LOWER="$WORK/lower"
cp -r "$GAME" "$LOWER"
mv "$LOWER/_DATA" "$LOWER/_data" && mv "$LOWER/_data/ini.txt" "$LOWER/_data/INI.TXT"
(cd / && "$ORBIX" --export-tiled "$LOWER/LEVELS/LEVEL0.dll" "$MAPS/lower.tmx") 2>"$WORK/lower.err" ||
  fail "a data set with _data/INI.TXT is not found from its world file: $(cat "$WORK/lower.err")"
BROKEN="$WORK/broken"
cp -r "$GAME" "$BROKEN"
rm "$BROKEN/_DATA/map.txt"
(cd / && "$ORBIX" --export-tiled "$BROKEN/LEVELS/LEVEL1.dll" "$MAPS/broken.tmx") 2>"$WORK/broken.err"
status=$?
note "a data set without its map settings: exit code $status: $(cat "$WORK/broken.err")"
[ "$status" -eq 2 ] || fail "a broken data set: exit code $status, expected 2"
grep -q '\\' "$WORK/broken.err" && fail "a path printed with backslashes: $(cat "$WORK/broken.err")"

# --- an import never makes a level smaller unasked ---
cp "$GAME/LEVELS/LEVEL1.dll" "$MAPS/level1.dll"
level1=$(md5sum <"$MAPS/level1.dll")
sed 's/name="layer 2"/name="Layer 2"/' "$MAPS/tiled1.tmx" >"$MAPS/renamed.tmx"
printf '<map/>' >"$MAPS/empty.tmx"
printf '{"type":"map"}' >"$MAPS/empty.json"
printf '<map width="2" height="2" tilewidth="16" tileheight="16"><layer id="1" name="Tile Layer 1" width="2" height="2"><data encoding="csv">0,0,0,0</data></layer></map>' >"$MAPS/tiles.tmx"
for map in renamed.tmx empty.tmx empty.json tiles.tmx; do
  in_game --import-tiled "$MAPS/$map" "$MAPS/level1.dll" 2>"$WORK/shrink.err"
  status=$?
  note "$map over level 1: exit code $status: $(grep '^orbix' "$WORK/shrink.err" | head -n 1)"
  [ "$status" -eq 2 ] || fail "$map would shrink level 1: exit code $status, expected 2"
  [ "$(md5sum <"$MAPS/level1.dll")" = "$level1" ] || fail "$map changed level 1"
done
grep -qF "layer 2 holds 293 objects" <(in_game --import-tiled "$MAPS/renamed.tmx" "$MAPS/level1.dll" 2>&1) ||
  fail "the emptied layer is not named"
in_game --import-tiled "$MAPS/renamed.tmx" "$MAPS/level1.dll" --dry-run --force >"$WORK/dry.out" 2>/dev/null
sed 's/^/    /' "$WORK/dry.out"
grep -qF "layer 2: 0 added, 293 removed" "$WORK/dry.out" && grep -qF "nothing written (--dry-run)" "$WORK/dry.out" ||
  fail "--dry-run does not tell the emptied layer"
[ "$(md5sum <"$MAPS/level1.dll")" = "$level1" ] || fail "--dry-run wrote the world file"
in_game --import-tiled "$MAPS/renamed.tmx" "$MAPS/level1.dll" --force 2>/dev/null
status=$?
[ "$status" -eq 1 ] || fail "--force: exit code $status, expected 1"
[ "$(grep -c $'^TILE\r$' "$MAPS/level1.dll")" -eq 174 ] || fail "--force did not write the 174 objects left"
cmp -s "$MAPS/level1.dll.bak" "$GAME/LEVELS/LEVEL1.dll" || fail "the replaced level is not kept as level1.dll.bak"
note "--force wrote 174 objects, the replaced level kept as level1.dll.bak"

# --- object 0 is the player (the title's marker): a map that changes its type says so ---
raise_first() {
  python3 - "$1" "$2" <<'PY'
import sys, xml.etree.ElementTree as ET
tree = ET.parse(sys.argv[1])
for group in tree.getroot().iter("objectgroup"):
    objects = list(group.iter("object"))
    if objects and objects[0].get("id") == "1":
        # Raised as Tiled's Raise does: past the next object of another tile in its layer.
        other = next(o for o in objects if o.get("gid") != objects[0].get("gid"))
        group.remove(objects[0])
        group.insert(list(group).index(other) + 1, objects[0])
tree.write(sys.argv[2], encoding="UTF-8", xml_declaration=True)
PY
}
for level in 0 1; do
  raise_first "$MAPS/tiled$level.tmx" "$MAPS/raised$level.tmx" || fail "could not edit level $level's map"
  cp "$GAME/LEVELS/LEVEL$level.dll" "$MAPS/LEVELS_LEVEL$level.dll"
  (cd "$GAME" && "$ORBIX" --import-tiled "$MAPS/raised$level.tmx" "LEVELS/LEVEL$level.dll" --dry-run) >/dev/null 2>"$WORK/first.err"
  status=$?
  line=$(grep -F "object 0 is" "$WORK/first.err")
  note "object 0 raised on level $level: exit code $status: $line"
  [ "$status" -eq 1 ] || fail "object 0 changed on level $level: exit code $status, expected 1"
  role=$([ "$level" = 0 ] && echo "the title's marker" || echo "the player")
  grep -qF "the game takes object 0 for $role" <<<"$line" || fail "level $level: object 0's role is not named"
done

# --- templates come in as Tiled itself resolves them ---
cat >"$EDITED/crystal.tx" <<'TX'
<?xml version="1.0" encoding="UTF-8"?>
<template>
 <tileset firstgid="1" source="tiles/orbix.tsx"/>
 <object gid="20" width="48" height="72"/>
</template>
TX
python3 - "$EDITED/title.tmx" "$EDITED/templated.tmx" <<'PY' || fail "could not add template instances"
import sys, xml.etree.ElementTree as ET
tree = ET.parse(sys.argv[1])
root = tree.getroot()
back = root.findall("objectgroup")[0]
next_id = int(root.get("nextobjectid"))
for extra in ({}, {"gid": "7"}, {"width": "96", "height": "144"}, {"width": "96"}):
    attributes = {"id": str(next_id), "template": "crystal.tx", "x": str(300 + 60 * (next_id % 5)), "y": "300"}
    attributes.update(extra)
    back.append(ET.Element("object", attributes))
    next_id += 1
root.set("nextobjectid", str(next_id))
tree.write(sys.argv[2], encoding="UTF-8", xml_declaration=True)
PY
timeout 120 tiled --export-map json --detach-templates "$EDITED/templated.tmx" "$EDITED/detached.json" 2>>"$WORK/tiled.log" ||
  fail "Tiled could not detach the templates: $(tail -n 3 "$WORK/tiled.log")"
in_game --import-tiled "$EDITED/templated.tmx" "$MAPS/templated.dll" 2>"$WORK/templated.err"
status=$?
[ "$status" -eq 0 ] || fail "a map with template instances: exit code $status: $(cat "$WORK/templated.err")"
in_game --import-tiled "$EDITED/detached.json" "$MAPS/detached.dll" 2>>"$WORK/templated.err"
cmp -s "$MAPS/templated.dll" "$MAPS/detached.dll" ||
  fail "template instances differ from Tiled's own: $(diff <(tr -d '\r' <"$MAPS/templated.dll") <(tr -d '\r' <"$MAPS/detached.dll") | head -n 8)"
note "four template instances (plain, another tile, another size, one side alone) come in as Tiled detaches them: $(tr -d '\r' <"$MAPS/templated.dll" | tail -n 29 | paste -sd ' ')"

# --- files that are no files: refused at once ---
mkfifo "$MAPS/fifo.tmx" "$MAPS/fifo.tsx"
for source in /dev/zero "$MAPS/fifo.tsx"; do
  printf '<map><tileset firstgid="1" source="%s"/><objectgroup name="layer 0"><object id="1" gid="1"/></objectgroup></map>' \
    "$source" >"$MAPS/odd.tmx"
  timeout 20 "$ORBIX" --import-tiled "$MAPS/odd.tmx" "$MAPS/level1.dll" --data "$GAME" 2>"$WORK/odd.err"
  status=$?
  note "tileset $source: exit code $status: $(cat "$WORK/odd.err")"
  [ "$status" -eq 2 ] && grep -qF "it is not a regular file" "$WORK/odd.err" || fail "tileset $source: exit code $status"
done
timeout 20 "$ORBIX" --import-tiled "$MAPS/fifo.tmx" "$MAPS/level1.dll" --data "$GAME" 2>"$WORK/odd.err"
status=$?
[ "$status" -eq 2 ] || fail "a map that is a FIFO: exit code $status, expected 2"
python3 -c 'import sys; sys.stdout.write("{\"type\":\"map\",\"layers\":[{\"type\":\"objectgroup\",\"name\":\"layer 0\",\"properties\":[{\"name\":\"p\",\"value\":" + "[" * 100000 + "]" * 100000 + "}]}]}")' >"$MAPS/deep.json"
timeout 60 "$ORBIX" --import-tiled "$MAPS/deep.json" "$MAPS/level1.dll" --data "$GAME" 2>"$WORK/odd.err"
status=$?
note "a property nested 100,000 deep: exit code $status: $(cat "$WORK/odd.err")"
[ "$status" -eq 2 ] || fail "a property nested 100,000 deep: exit code $status, expected 2"

# As a designer who may not write the file (root may write anything).
# shellcheck source=lib/unprivileged.sh
source "$(dirname "$0")/lib/unprivileged.sh"
as_designer "$GAME" "$MAPS"
chmod a-w "$MAPS/keep.dll"
(cd "$GAME" && "${AS_DESIGNER[@]}" "$ORBIX" --import-tiled "$MAPS/tiled1.tmx" "$MAPS/keep.dll") 2>"$WORK/bad.err"
status=$?
note "read-only world file: exit code $status: $(cat "$WORK/bad.err")"
[ "$status" -eq 2 ] || fail "a read-only world file: exit code $status, expected 2"
[ "$(md5sum <"$MAPS/keep.dll")" = "$sum" ] || fail "the read-only world file was replaced"
