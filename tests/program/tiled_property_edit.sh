#!/usr/bin/env bash
# A new game edited through the real Tiled alone: a script loaded by Tiled at its start, as a
# maker's extension is, opens level 1's map in the game's Tiled project, changes the bonus's
# hp in the tileset's descriptor (as the property editor does), deletes the level's bolts from
# the map, and saves with Tiled's own Save. --import-tiled brings both into the data set, and
# the game, played into level 1, works from the new values: it names the bonus that can no
# longer heal and the enemies left without bolts, and the ship flies the level.
if ! command -v tiled >/dev/null; then
  echo "tiled_property_edit: skipped: Tiled is not installed (scripts/install-deps.sh --tests installs it)"
  exit 77
fi
source "$(dirname "$0")/lib/session.sh" "$@"

# Tiled's settings, extensions and runtime folder of its own, as on a new account.
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/config" XDG_RUNTIME_DIR="$WORK/xdg-runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME/tiled/extensions" && chmod 700 "$XDG_RUNTIME_DIR"

game="$WORK/game"
"$ORBIX" --new-game "$game" >/dev/null 2>"$WORK/new.err" || fail "--new-game: $(cat "$WORK/new.err")"
in_game() { (cd "$game" && "$ORBIX" "$@"); }
# value_of DESCRIPTOR KEY: the value line after the last KEY line, as the engine reads it.
value_of() { tr -d '\r' <"$1" | awk -v k="$2" 'NR % 2 == 1 { key = $0 } NR % 2 == 0 && key == k { v = $0 } END { print v }'; }
bonus="$game/TYPES/BONUS.dll"
[ "$(value_of "$bonus" hp)" = 25 ] || fail "the new game's bonus heals '$(value_of "$bonus" hp)', expected 25"
in_game --check >"$WORK/check-before.out" 2>&1 || fail "--check of the new game: $(cat "$WORK/check-before.out")"

# The edit, in Tiled's scripting: a class value is read and set back whole, as the property
# editor sets it. Tiled writes what it did to a log; the test ends it once the log is whole.
log="$WORK/tiled-edit.log"
cat >"$XDG_CONFIG_HOME/tiled/extensions/edit.js" <<JS
function say(text) {
  const file = new TextFile("$log", TextFile.Append);
  file.writeLine(text);
  file.close();
}
try {
  const map = tiled.open("$game/maps/level1.tmx");
  const tile = map.tilesets[0].tiles.find(t => t.type == "BONUS");
  const descriptor = tile.property("descriptor");
  const members = descriptor.value;
  members.hp = 100;
  descriptor.value = members;
  tile.setProperty("descriptor", descriptor);
  say("bonus hp " + tile.property("descriptor").value.hp);
  let removed = 0;
  for (const layer of map.layers) {
    if (!layer.isObjectLayer) continue;
    for (const object of layer.objects.slice()) {
      if (object.tile && object.tile.type == "BOLT") {
        layer.removeObject(object);
        removed += 1;
      }
    }
  }
  say("bolts removed " + removed);
  tiled.activeAsset = map;
  tiled.trigger("Save");
  say("modified after save " + map.modified);
} catch (e) {
  say("error " + e);
}
say("done");
JS
stamp=$(stat -c %Y.%s "$game/maps/level1.tmx")
(cd "$game" && exec env QT_QPA_PLATFORM=offscreen tiled --new-instance maps/orbix.tiled-project) \
  >"$WORK/tiled.out" 2>&1 &
TILED_PID=$!
trap 'kill "$TILED_PID" 2>/dev/null; wait "$TILED_PID" 2>/dev/null; cleanup' EXIT
tiled_done() { grep -qx 'done' "$log" 2>/dev/null || { kill -0 "$TILED_PID" 2>/dev/null || fail "Tiled ended: $(tail -n 3 "$WORK/tiled.out")"; return 1; }; }
wait_for 180 tiled_done || fail "Tiled's script did not finish within 180 s: $(tail -n 3 "$WORK/tiled.out")"
kill "$TILED_PID" 2>/dev/null
wait "$TILED_PID" 2>/dev/null
note "Tiled: $(tr '\n' '|' <"$log" 2>/dev/null)"
grep -q '^error' "$log" && fail "Tiled's script failed: $(cat "$log")"
grep -qx 'bonus hp 100' "$log" || fail "Tiled did not take the bonus's new hp: $(cat "$log" 2>/dev/null) $(tail -n 3 "$WORK/tiled.out")"
bolts=$(sed -n 's/^bolts removed //p' "$log")
[ "${bolts:-0}" -gt 0 ] || fail "Tiled removed no bolt from the map"
grep -qx 'modified after save false' "$log" || fail "Tiled did not save the map: $(cat "$log")"
[ "$(stat -c %Y.%s "$game/maps/level1.tmx")" != "$stamp" ] || fail "the map file was not written"
grep -q '<property name="hp" type="int" value="100"/>' "$game/maps/level1.tmx" ||
  fail "the saved map does not hold the bonus's new hp"

in_game --import-tiled maps/level1.tmx LEVELS/LEVEL1.dll >"$WORK/import.out" 2>"$WORK/import.err"
status=$?
note "import: $(tr '\n' '|' <"$WORK/import.out") $(tr '\n' '|' <"$WORK/import.err")"
[ "$status" -eq 0 ] || fail "--import-tiled of the map Tiled saved: exit code $status"
[ "$(value_of "$bonus" hp)" = 100 ] || fail "BONUS.dll's hp is '$(value_of "$bonus" hp)' after the import, expected 100"

# The game plays level 1 from the imported files: the new hp and the missing bolts are what
# it judges the level by.
start_display 1280x1024
start_orbix "$game" --window=1024x640
wait_ready
wait_window "New Game"
focus_window
press space
wait_said 'LEVEL1.dll:[0-9]*: the bonus objects \(BONUS, worldFTileID 41\) never heal: their hp 100' 60
wait_said 'LEVEL1.dll:[0-9]*: ENEMY \(worldFTileID 9, useWeapon 20\) never fires: the level holds no bolt object' 30
shoot level1-edited >/dev/null
note "the game plays level 1 with the bonus's hp and the bolts as Tiled left them ($SHOTS/level1-edited.ppm)"
end_with_escape
echo ok
