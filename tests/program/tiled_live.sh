#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/lib disable=SC2119
# Editing in Tiled with orbix --watch running: the title level exported with --export-tiled
# (with its Tiled project, typed descriptor fields and previews of the pictures Tiled cannot
# show), saved by Tiled's own command line, edited by hand and saved over the exported map,
# shows on screen without a restart; a saved map that cannot be imported writes nothing and
# says so; a changed picture shows at once; a changed descriptor counts from the next load
# of the level. Tiled itself loads the project and the map.
# shellcheck source=lib/session.sh
source "$(dirname "$0")/lib/session.sh" "$@"

command -v tiled >/dev/null || fail "Tiled is not installed (scripts/install-deps.sh installs it)"
export XDG_RUNTIME_DIR="$WORK/xdg-runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

CRYSTAL_X=200 CRYSTAL_Y=100   # in the sky left of the logo, on layer 0, which stands still
GAME=$(copy_demo)
MAPS="$GAME/maps"
mkdir -p "$MAPS"

# --- the export: map, project, previews ---
(cd "$GAME" && "$ORBIX" --export-tiled LEVELS/LEVEL0.dll maps/title.tmx) 2>"$WORK/export.err" ||
  fail "--export-tiled: $(cat "$WORK/export.err")"
[ -s "$MAPS/orbix.tiled-project" ] || fail "no Tiled project beside the map"
python3 - "$MAPS/orbix.tiled-project" "$MAPS/title.tmx" <<'PY' || fail "the project or the map is not as Tiled should see it"
import json, sys, xml.etree.ElementTree as ET
project = json.load(open(sys.argv[1]))
classes = {t["name"]: t for t in project["propertyTypes"]}
members = {m["name"]: m for m in classes["orbix descriptor"]["members"]}
assert members["worldFTileVELO"]["type"] == "float" and members["worldFTileTransparency"]["value"] == 255
root = ET.parse(sys.argv[2]).getroot()
assert root.find("properties/property[@name='orbix level']").get("value") == "../LEVELS/LEVEL0.dll"
for tile in root.iter("tile"):
    names = [p.get("name") for p in tile.find("properties")]
    assert names == ["type", "descriptor", "descriptor as exported"], names
    assert tile.get("type") == tile.find("properties/property[@name='type']").get("value")
PY
ls "$MAPS/previews" >"$WORK/previews" 2>/dev/null
note "previews: $(paste -sd ' ' "$WORK/previews")"
grep -q '^CLOUD.png$' "$WORK/previews" || fail "no preview of the TGA cloud"

# Tiled reads the descriptor as a class value (its fields by name, the type's own values) and
# saves it so that the import finds it unchanged.
QT_QPA_PLATFORM=offscreen timeout 120 tiled --export-map json "$MAPS/title.tmx" "$WORK/tiled-title.json" 2>>"$WORK/tiled.log" ||
  fail "Tiled could not load the exported map: $(tail -n 3 "$WORK/tiled.log")"
python3 - "$WORK/tiled-title.json" <<'PY' || fail "Tiled did not keep the crystal's descriptor as a class value"
import json, sys
tiles = json.load(open(sys.argv[1]))["tilesets"][0]["tiles"]
crystal = next(t for t in tiles if t["id"] == 19)
descriptor = next(p for p in crystal["properties"] if p["name"] == "descriptor")
assert descriptor["type"] == "class" and descriptor["value"] == {"worldFTileReflection": 120}, descriptor
PY
(cd "$GAME" && "$ORBIX" --import-tiled "$WORK/tiled-title.json" "$WORK/title-back.dll") 2>"$WORK/import.err" ||
  fail "the map as Tiled saved it does not import cleanly: $(cat "$WORK/import.err")"
cmp -s "$GAME/LEVELS/LEVEL0.dll" "$WORK/title-back.dll" || fail "the title through Tiled is not the same file"

# A map that names a level outside the data set is never imported, whatever it says.
sed 's|value="../LEVELS/LEVEL0.dll"|value="../../outside.dll"|' "$MAPS/title.tmx" >"$MAPS/elsewhere.tmx"
grep -q 'outside.dll' "$MAPS/elsewhere.tmx" || fail "could not point a map elsewhere"

# --- the game, watching ---
start_display
start_orbix "$GAME" --watch
wait_window '^orBix$'
read -r WIDTH HEIGHT < <(window_size "$WINDOW")
focus_window $(( WIDTH - 8 )) $(( HEIGHT - 8 ))
wait_title

crystal() { picture_shown "$(shoot "$1")" "$CRYSTAL_X" "$CRYSTAL_Y" "${2:-$GAME/GFX/crystal.png}"; }

# wait_crystal NAME MIN MAX [PICTURE]: polls the screen until the crystal's share is within
# MIN..MAX; notes how long after the save it was seen.
wait_crystal() {
  local shown now
  for _ in $(seq 50); do
    shown=$(crystal "$1" "${4:-}")
    if [ "$shown" -ge "$2" ] && [ "$shown" -le "$3" ]; then
      now=$(date +%s%N)
      note "$1: crystal at $shown percent, seen $(( (now - SAVED) / 1000000 )) ms after the save"
      [ -n "${ORBIX_SCREENSHOT_DIR:-}" ] && convert "$SHOTS/$1.ppm" "$ORBIX_SCREENSHOT_DIR/tiled-live-$1.png"
      return 0
    fi
    orbix_running || fail "orbix ended"
    sleep 0.2
  done
  fail "$1: the crystal is at $shown percent, expected $2 to $3 (see $SHOTS/$1.ppm)"
}

# wait_import N: waits for the N-th line telling an import, and notes how long it took.
wait_import() {
  wait_for 60 imports_told "$1" || fail "no line telling import $1 within 60 s"
  note "import $1 told $(( ($(date +%s%N) - SAVED) / 1000000 )) ms after the save"
}

imports_told() { [ "$(grep -c 'saved: imported into' "$WORK/orbix.stderr")" -ge "$1" ]; }

expect_at_most "the crystal's colours on the shipped title, percent" "$(crystal before)" 20

# Saved by Tiled's own command line, then a crystal added by hand, as a designer adds one in
# Tiled; the file is put in place by a rename, as Tiled saves.
# Tiled names files relative to the map it writes: a folder beside maps/ keeps the names good.
mkdir -p "$GAME/tiled"
QT_QPA_PLATFORM=offscreen timeout 120 tiled --export-map tmx "$MAPS/title.tmx" "$GAME/tiled/title.tmx" 2>>"$WORK/tiled.log" ||
  fail "Tiled could not save the map: $(tail -n 3 "$WORK/tiled.log")"
python3 - "$GAME/tiled/title.tmx" "$WORK/edited.tmx" "$CRYSTAL_X" "$CRYSTAL_Y" <<'PY' || fail "could not edit the map"
import sys, xml.etree.ElementTree as ET
tree = ET.parse(sys.argv[1])
root = tree.getroot()
x, y = int(sys.argv[3]), int(sys.argv[4])
back = root.findall("objectgroup")[0]
new_id = root.get("nextobjectid")
back.append(ET.Element("object", {"id": new_id, "name": "CRYSTAL", "gid": "20", "x": str(x), "y": str(y + 72), "width": "48", "height": "72"}))
root.set("nextobjectid", str(int(new_id) + 1))
tree.write(sys.argv[2], encoding="UTF-8", xml_declaration=True)
PY
cp "$WORK/edited.tmx" "$MAPS/.title.tmx.saving"
SAVED=$(date +%s%N)
mv "$MAPS/.title.tmx.saving" "$MAPS/title.tmx"
wait_import 1
wait_crystal saved 60 100000
grep -q "maps/title.tmx saved: imported into LEVELS/LEVEL0.dll" "$WORK/orbix.stderr" ||
  fail "no line telling the import: $(cat "$WORK/orbix.stderr")"
[ "$(tr -d '\r' <"$GAME/LEVELS/LEVEL0.dll" | tail -n 8 | paste -sd ' ')" = "TILE 19 $CRYSTAL_X $CRYSTAL_Y 48 72 0 ENGINETILEINFOEND" ] ||
  fail "the level file does not end with the added crystal"

grep -q "elsewhere.tmx: its level '../../outside.dll' is no world file of this data set" "$WORK/orbix.stderr" ||
  fail "the map naming a level outside the data set is not refused: $(cat "$WORK/orbix.stderr")"
cp "$MAPS/elsewhere.tmx" "$MAPS/.elsewhere.saving" && mv "$MAPS/.elsewhere.saving" "$MAPS/elsewhere.tmx"

# A map that cannot be imported (cut short): nothing written, a line on standard error, the
# title as it was.
level=$(md5sum <"$GAME/LEVELS/LEVEL0.dll")
head -c 2000 "$WORK/edited.tmx" >"$MAPS/.title.tmx.saving"
mv "$MAPS/.title.tmx.saving" "$MAPS/title.tmx"
wait_said "saved but not imported" 60
note "a map cut short: $(grep -F 'title.tmx' "$WORK/orbix.stderr" | tail -n 2 | paste -sd '|')"
grep -q "maps/title.tmx saved but not imported; LEVELS/LEVEL0.dll stays as it was" "$WORK/orbix.stderr" ||
  fail "no line for the map that could not be imported"
grep -q "not a TMX map" "$WORK/orbix.stderr" || fail "the reason is not given"
[ "$(md5sum <"$GAME/LEVELS/LEVEL0.dll")" = "$level" ] || fail "a map that cannot be imported changed the level"
expect_at_least "the crystal's colours after the map cut short, percent" "$(crystal after-cut)" 60
[ -e "$WORK/outside.dll" ] && fail "a map naming a level outside the data set wrote it"

# A picture changed: shown at once, on the crystal already there.
# Its hue turned half round: the red crystal turns cyan, its white (the key) stays white.
convert "$GAME/GFX/crystal.png" -modulate 100,100,0 "$WORK/recoloured.png"
cp "$WORK/recoloured.png" "$GAME/GFX/.crystal.png.saving"
SAVED=$(date +%s%N)
mv "$GAME/GFX/.crystal.png.saving" "$GAME/GFX/crystal.png"
wait_crystal picture 60 100000 "$WORK/recoloured.png"

# A descriptor changed: the crystal drawn faint from the next load of the level, which the
# next save of the map brings.
# (Without its reflection, whose copy is drawn with the transparency less the reflection.)
sed -i -e '/^worldFTileTransparency\r$/{n;s/.*/40\r/}' -e '/^worldFTileReflection\r$/{n;s/.*/0\r/}' \
  "$GAME/TYPES/CRYSTAL.dll"
let_run 8   # a second's work of the title, which must not load the level again
bright=$(crystal descriptor-only "$WORK/recoloured.png")
expect_at_least "the crystal's colours before the level loads again, percent" "$bright" 60
cp "$WORK/edited.tmx" "$MAPS/.title.tmx.saving"
SAVED=$(date +%s%N)
mv "$MAPS/.title.tmx.saving" "$MAPS/title.tmx"
wait_import 2
wait_crystal faint 0 20 "$WORK/recoloured.png"

end_with_escape
