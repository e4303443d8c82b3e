#!/usr/bin/env bash
# orbix --watch while the maker works in another window: level 1 held in the background (the
# player's setting) is saved with sector 2's sky in place of its own. The new level shows at
# once, laid out as it plays (the stretched sky over the whole window, edge to edge), while
# the window stays in the background and the world stays held; with the focus back the
# level runs.
source "$(dirname "$0")/lib/session.sh" "$@"

game="$WORK/game"
"$ORBIX" --new-game "$game" >/dev/null 2>&1 || fail "--new-game failed"
type_number() { tr -d '\r' <"$game/_DATA/types.txt" | awk -v n="$1" '$0 == n { print NR - 1 }'; }
sky=$(type_number SKY) sky2=$(type_number SKY2)
if [ -z "$sky" ] || [ -z "$sky2" ]; then fail "the new game has no SKY or SKY2 type"; fi

start_display 1280x1024
start_orbix "$game" --window=1024x640 --watch
wait_ready
wait_window "New Game"
read -r WIDTH HEIGHT < <(window_size "$WINDOW")
focus_window $(( WIDTH - 8 )) $(( HEIGHT - 8 ))
# edge_colours NAME: the mean colours of strips at the window's left and right edges, above
# the hills: "R G B R G B".
edge_colours() {
  local shot
  shot=$(shoot "$1")
  echo "$(mean_colour "$shot" "16x$(( HEIGHT / 3 ))+4+$(( HEIGHT / 6 ))") $(mean_colour "$shot" "16x$(( HEIGHT / 3 ))+$(( WIDTH - 20 ))+$(( HEIGHT / 6 ))")"
}
# sky_is NAME blue|red: both edge strips show the night sky (blue over red) or sector 2's
# (red over blue): a stretched sky reaches both edges.
sky_is() {
  local r1 g1 b1 r2 g2 b2
  read -r r1 g1 b1 r2 g2 b2 < <(edge_colours "$1")
  EDGES="$r1 $g1 $b1 | $r2 $g2 $b2"
  if [ "$2" = blue ]; then [ "$b1" -gt "$r1" ] && [ "$b2" -gt "$r2" ]; else [ "$r1" -gt "$b1" ] && [ "$r2" -gt "$b2" ]; fi
}
# level_one: the title's text (its lines in the title colour along the bottom) has gone.
title_text() { count_colour "$(shoot "$1")" "$(( WIDTH * 2 / 3 ))x$(( HEIGHT / 4 ))+0+$(( HEIGHT * 3 / 4 ))" "$TITLE_COLOUR" 10%; }
title_shown() { [ "$(title_text title)" -gt 500 ]; }
level_one() { [ "$(title_text level1)" -lt 50 ]; }
wait_for 60 title_shown || fail "no title text on the new game's title ($SHOTS/title.ppm)"
press space
wait_for 60 level_one || fail "Space on the title did not start level 1"
sky_is level1 blue || fail "level 1 does not show its night sky at both edges: $EDGES"
note "level 1: sky at the edges $EDGES"

xmessage -geometry 200x60+1060+900 "another window" &
OTHER_PID=$!
trap 'kill "$OTHER_PID" 2>/dev/null; cleanup' EXIT
OTHER=$(timeout 60 xdotool search --sync --class "^Xmessage$" | head -n 1)
[ -n "$OTHER" ] || fail "no second window to switch to"
xdotool windowfocus "$OTHER"
focused_other() { [ "$(xdotool getwindowfocus)" = "$OTHER" ]; }
wait_for 30 focused_other || fail "the second window did not get the focus"
let_run 2

# Saved as an editor saves: written beside and renamed over.
level1="$game/LEVELS/LEVEL1.dll"
tr -d '\r' <"$level1" | awk -v from="$sky" -v to="$sky2" '
  /^ENGINETILEINFOEND$/ { print; next }
  { n++; if (n % 7 == 2 && $0 == from) $0 = to; print }' | sed 's/$/\r/' >"$WORK/LEVEL1.new"
cmp -s "$WORK/LEVEL1.new" "$level1" && fail "level 1 holds no sky to change"
mv "$WORK/LEVEL1.new" "$level1"
wait_for 60 sky_is reloaded red || fail "the saved level does not show edge to edge in the background: $EDGES ($SHOTS/reloaded.ppm)"
focused_other || fail "the reload took the focus from the maker's window"
note "in the background: sector 2's sky at the edges $EDGES"
# Still held: nothing moves in the background.
a=$(shoot held-a)
let_run 4
b=$(shoot held-b)
moved=$(count_changed "$a" "$b" "${WIDTH}x$(( HEIGHT - 60 ))+0+60" 2%)
expect_at_most "pixels changed in the background after the reload" "$moved" 50

kill "$OTHER_PID" 2>/dev/null
focus_window $(( WIDTH - 8 )) $(( HEIGHT - 8 ))
# The level stands still while its banner is up: the world moves once the intro has run.
runs() {
  local a b
  a=$(shoot back-a)
  let_run 4
  b=$(shoot back-b)
  MOVED=$(count_changed "$a" "$b" "${WIDTH}x$(( HEIGHT - 60 ))+0+60" 2%)
  [ "$MOVED" -ge 200 ]
}
wait_for 60 runs || fail "the level did not run with the focus back ($MOVED pixels changed)"
note "with the focus back: $MOVED pixels changed in half a second"
end_with_escape
echo ok
