#!/usr/bin/env bash
# The object order through the real Tiled, edited in its window as a designer does: a level
# of eight objects on two layers is exported, two objects duplicated (Ctrl+D) and one copy
# lowered below its original (Page Down), one object raised to the top of its layer (Home),
# one copied and pasted (Ctrl+C, Ctrl+V), the map saved (Ctrl+S) and imported. A copy comes
# right after its original, a lowered or raised object right after the object now before it
# in its layer, the pasted one last, and every untouched object keeps its order.
source "$(dirname "$0")/lib/session.sh" "$@"

command -v tiled >/dev/null || fail "Tiled is not installed (scripts/install-deps.sh installs it)"
GAME=$(copy_demo)
MAPS="$WORK/maps"
mkdir -p "$MAPS"
# Tiled's settings, session and runtime folder of its own, as on a new account.
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/config" XDG_RUNTIME_DIR="$WORK/xdg-runtime"
mkdir -p "$HOME" && mkdir -p -m 700 "$XDG_RUNTIME_DIR"

# Crystals of 32 x 32: layer 0 holds places 1, 3, 5, 7 along y 20; layer 1 places 2, 4, 6, 8
# along y 120, 20 pixels further right.
world="$GAME/LEVELS/LEVEL7.dll"
: >"$world"
for place in 1 2 3 4 5 6 7 8; do
  layer=$(( (place + 1) % 2 ))
  printf 'TILE\r\n19\r\n%d\r\n%d\r\n32\r\n32\r\n%d\r\n' $(( 20 + 40 * (place - 1) )) $(( 20 + 100 * layer )) "$layer" >>"$world"
done
printf 'ENGINETILEINFOEND\r\n' >>"$world"
(cd "$GAME" && "$ORBIX" --export-tiled "$world" "$MAPS/order.tmx") 2>"$WORK/orbix.stderr" || fail "--export-tiled: exit code $?"
# A map of 320 x 240 that Tiled shows whole, without the TGA pictures it cannot load (it would
# ask for them first).
python3 - "$MAPS/order.tmx" <<'PY' || fail "could not trim the map"
import sys, xml.etree.ElementTree as ET
tree = ET.parse(sys.argv[1])
root = tree.getroot()
root.set("width", "20"); root.set("height", "15")
tileset = root.find("tileset")
for tile in list(tileset.findall("tile")):
    if tile.find("image").get("source").lower().endswith(".tga"):
        tileset.remove(tile)
tree.write(sys.argv[1], encoding="UTF-8", xml_declaration=True)
PY

start_display 1280x800
tiled --new-instance "$MAPS/order.tmx" >"$WORK/tiled.log" 2>&1 &
TILED_PID=$!
trap 'kill "$TILED_PID" 2>/dev/null; wait "$TILED_PID" 2>/dev/null; cleanup' EXIT
TILED_WINDOW=$(timeout 60 xdotool search --sync --name "order.tmx" | head -n 1)
[ -n "$TILED_WINDOW" ] || fail "Tiled showed no window: $(tail -n 3 "$WORK/tiled.log")"
xdotool windowmove "$TILED_WINDOW" 0 0 windowsize "$TILED_WINDOW" 1280 800
sleep 2

# Tiled on a new account lays this window out the same way each time: the map at 125 %,
# its top-left corner at (548, 237) of the screen.
at() { echo $(( 548 + ($1 + 16) * 5 / 4 )) $(( 237 + ($2 + 16) * 5 / 4 )); }
pick() { xdotool mousemove $(at "$1" "$2") click 1; sleep 0.5; }
saved_once() {
  local before
  before=$(stat -c %Y.%s "$MAPS/order.tmx")
  xdotool key ctrl+s
  for _ in $(seq 100); do
    [ "$(stat -c %Y.%s "$MAPS/order.tmx")" != "$before" ] && return 0
    sleep 0.1
  done
  return 1
}
pick 100 20; xdotool key ctrl+d; sleep 0.5            # place 3 duplicated
pick 260 20; xdotool key ctrl+d; sleep 0.5            # place 7 duplicated, and the copy
pick 260 20; xdotool key Next; sleep 0.5              # (on top, so picked) lowered below it
pick 140 120; xdotool key Home; sleep 0.5             # place 4 raised to the top of layer 1
pick 180 20; xdotool key ctrl+c; sleep 0.3; xdotool key ctrl+v; sleep 0.5; xdotool key Escape
sleep 0.3
saved_once || fail "Tiled did not save the map"
[ -n "${ORBIX_SCREENSHOT_DIR:-}" ] && convert "$(shoot tiled-after root)" "$ORBIX_SCREENSHOT_DIR/tiled-order-edits.png"
layers=$(python3 - "$MAPS/order.tmx" <<'PY'
import sys, xml.etree.ElementTree as ET
for group in ET.parse(sys.argv[1]).getroot().iter("objectgroup"):
    print(group.get("name") + ": " + " ".join(o.get("id") for o in group.iter("object")))
PY
)
note "Tiled saved the layers as $(paste -sd ';' <<<"$layers")"
grep -qx "layer 0: 1 3 9 5 10 7 11" <<<"$layers" && grep -qx "layer 1: 2 6 8 4" <<<"$layers" ||
  fail "Tiled's edits are not as expected (a click that missed its object?): $layers"

(cd "$GAME" && "$ORBIX" --import-tiled "$MAPS/order.tmx" "$world") 2>>"$WORK/orbix.stderr"
status=$?
[ "$status" -eq 0 ] || fail "--import-tiled: exit code $status: $(cat "$WORK/orbix.stderr")"
placed=$(tr -d '\r' <"$world" | paste -sd ' ' | sed 's/ENGINETILEINFOEND//; s/TILE 19 /\n/g' |
  awk 'NF { print $1 "," $2 "," $5 }' | paste -sd ' ')
note "the world's objects (x,y,layer) in order: $placed"
# Places 1 2 3, the copy of 3, 5, the copy of 7 (right after 5, below 7 in its layer now),
# 6 7 8, then 4 (right after 8, below it in its layer now), and the pasted object last.
expected="20,20,0 60,120,1 100,20,0 100,20,0 180,20,0 260,20,0 220,120,1 260,20,0 300,120,1 140,120,1"
[ "$(cut -d' ' -f1-10 <<<"$placed")" = "$expected" ] || fail "the world's order: '$placed', expected '$expected' and the pasted object"
[ "$(wc -w <<<"$placed")" -eq 11 ] && [[ "$placed" == *",0" ]] || fail "the pasted object is not last on layer 0: '$placed'"
