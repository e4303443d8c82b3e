#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/lib disable=SC2015,SC2119
# The object order through the real Tiled, edited in its window as a designer does: a level
# of eight objects on two layers is exported, two objects duplicated (Ctrl+D) and one copy
# lowered below its original (Page Down), one object raised to the top of its layer (Home),
# one copied and pasted (Ctrl+C, Ctrl+V), the map saved (Ctrl+S) and imported. A copy comes
# right after its original, a lowered or raised object right after the object now before it
# in its layer, the pasted one last, and every untouched object keeps its order.
# shellcheck source=lib/session.sh
source "$(dirname "$0")/lib/session.sh" "$@"

command -v tiled >/dev/null || fail "Tiled is not installed (scripts/install-deps.sh installs it)"
GAME=$(copy_demo)
MAPS="$WORK/maps"
mkdir -p "$MAPS"
# Tiled's settings, session and runtime folder of its own, as on a new account.
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/config" XDG_RUNTIME_DIR="$WORK/xdg-runtime"
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"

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
# A background no picture uses, so that the map's frame can be found on the screen.
root.set("backgroundcolor", "#ff00ff")
tileset = root.find("tileset")
for tile in list(tileset.findall("tile")):
    if tile.find("image").get("source").lower().endswith(".tga"):
        tileset.remove(tile)
tree.write(sys.argv[1], encoding="UTF-8", xml_declaration=True)
PY

# A screen wide enough that the whole map shows beside Tiled's docks, however wide they are.
start_display 1920x1080
tiled --new-instance "$MAPS/order.tmx" >"$WORK/tiled.log" 2>&1 &
TILED_PID=$!
trap 'kill "$TILED_PID" 2>/dev/null; wait "$TILED_PID" 2>/dev/null; cleanup' EXIT
TILED_WINDOW=$(timeout 60 xdotool search --sync --name "order.tmx" | head -n 1)
[ -n "$TILED_WINDOW" ] || fail "Tiled showed no window: $(tail -n 3 "$WORK/tiled.log")"
xdotool windowmove "$TILED_WINDOW" 0 0 windowsize "$TILED_WINDOW" 1920 1080

# Where Tiled shows the map, and at what zoom, depends on its docks (their fonts) and on when
# it fits the map into the view: both are read from the screen. In the magenta view the map's
# frame is a black line; its left side and its bottom are the longest black lines there (the
# objects' labels cross the top and the right side). Prints "X Y SCALE" of the map's top-left
# pixel, or nothing while the whole map is not in the view.
map_frame() {
  python3 -c '
import sys
data = sys.stdin.buffer.read()
fields, pos = [], 0
while len(fields) < 4:
    while data[pos:pos + 1].isspace(): pos += 1
    start = pos
    while not data[pos:pos + 1].isspace(): pos += 1
    fields.append(data[start:pos])
width, height, pix = int(fields[1]), int(fields[2]), data[pos + 1:]
count = width * height
# One byte a pixel, 1 where all three channels pass their test (whole pictures at a time:
# a loop over the pixels in Python takes half a minute for a screen).
def where(red, green, blue):
    bits = -1
    for channel, test in zip((pix[0::3], pix[1::3], pix[2::3]), (red, green, blue)):
        bits &= int.from_bytes(channel.translate(bytes(int(test(v)) for v in range(256))), "big")
    return bits.to_bytes(count, "big")
view = where(lambda v: v > 240, lambda v: v < 16, lambda v: v > 240)
black = where(lambda v: v == 0, lambda v: v == 0, lambda v: v == 0)
lines = [y for y in range(height) if view.find(1, y * width, (y + 1) * width) >= 0]
if not lines: sys.exit(0)
top, low = lines[0], lines[-1]
first = min(view.find(1, y * width, (y + 1) * width) - y * width for y in lines)
last = max(view.rfind(1, y * width, (y + 1) * width) - y * width for y in lines)
rows = {y: n for y in range(top, low + 1) if (n := black.count(1, y * width + first, y * width + last + 1))}
cols = {x: n for x in range(first, last + 1) if (n := black[top * width + x:low * width + x + 1:width].count(1))}
if not rows: sys.exit(0)
left = max(cols, key=lambda x: (cols[x], -x)); bottom = max(rows, key=lambda y: (rows[y], y))
right = left
while right + 1 < width and black[bottom * width + right + 1]: right += 1
if right >= last - 1 or bottom >= low - 1: sys.exit(0)  # the map is not whole in the view
scale = (right - left - 2) / 320
print(left + 1, round(bottom - 240 * scale), round(scale, 3))' <"$1"
}
# Tiled lays the window out again for a while after it shows: the frame counts once two
# pictures half a second apart agree.
FRAME='' previous=
for _ in $(seq 60); do
  sleep 0.5
  FRAME=$(map_frame "$(shoot frame root)")
  [ -n "$FRAME" ] && [ "$FRAME" = "$previous" ] && break
  previous=$FRAME
done
[ -n "$FRAME" ] && [ "$FRAME" = "$previous" ] || fail "Tiled did not settle with the whole map in view (last seen: '$FRAME')"
read -r MAP_X MAP_Y MAP_SCALE <<<"$FRAME"
note "Tiled shows the map's top-left corner at ($MAP_X, $MAP_Y), zoomed $MAP_SCALE"

# The screen position of the centre of the 32 x 32 object whose top-left corner is at (X, Y).
at() { awk -v x="$1" -v y="$2" -v ox="$MAP_X" -v oy="$MAP_Y" -v s="$MAP_SCALE" \
  'BEGIN { printf "%d %d\n", ox + (x + 16) * s + 0.5, oy + (y + 16) * s + 0.5 }'; }
# Tiled tells nothing a test could wait for: the edits are paced as a hand makes them, and
# the saved map shows what they did.
pick() {
  local x y
  read -r x y < <(at "$1" "$2")
  xdotool mousemove "$x" "$y" click 1
  sleep 0.5
}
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
