#!/usr/bin/env bash
# orbix --watch while the maker works in another window: level 1 held in the background (the
# player's setting) is saved with sector 2's banner in place of its own. The new level shows
# at once, laid out as it plays (its stretched sky over the whole window), while the window
# stays in the background and the world stays held; with the focus back the level runs.
source "$(dirname "$0")/lib/session.sh" "$@"

game="$WORK/game"
"$ORBIX" --new-game "$game" >/dev/null 2>&1 || fail "--new-game failed"
type_number() { tr -d '\r' <"$game/_DATA/types.txt" | awk -v n="$1" '$0 == n { print NR - 1 }'; }
banner=$(type_number BANNER) banner2=$(type_number BANNER2)
if [ -z "$banner" ] || [ -z "$banner2" ]; then fail "the new game has no BANNER or BANNER2 type"; fi
read -r _ OWN < <(common_colours "$game/GFX/banner.png" 1)
read -r _ OTHER_COLOUR < <(common_colours "$game/GFX/banner2.png" 1)

start_display 1280x1024
start_orbix "$game" --window=1024x640 --watch
wait_ready
wait_window "New Game"
read -r WIDTH HEIGHT < <(window_size "$WINDOW")
focus_window $(( WIDTH - 8 )) $(( HEIGHT - 8 ))
press space
# banner_pixels NAME COLOUR: pixels of the colour in the middle of the window, where level 1's
# banner stands.
banner_pixels() { count_colour "$(shoot "$1")" "$(( WIDTH / 2 ))x$(( HEIGHT / 2 ))+$(( WIDTH / 4 ))+$(( HEIGHT / 4 ))" "$2" 2%; }
own_banner() { OWN_PIXELS=$(banner_pixels level1 "$OWN"); [ "$OWN_PIXELS" -gt 2000 ]; }
wait_for 60 own_banner || fail "Space on the title: no level 1 banner ($SHOTS/level1.miff)"
SKY=$(mean_colour "$SHOTS/level1.miff" "16x16+$(( WIDTH - 24 ))+$(( HEIGHT / 2 ))")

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
tr -d '\r' <"$level1" | awk -v from="$banner" -v to="$banner2" '
  /^ENGINETILEINFOEND$/ { print; next }
  { n++; if (n % 7 == 2 && $0 == from) $0 = to; print }' | sed 's/$/\r/' >"$WORK/LEVEL1.new"
cmp -s "$WORK/LEVEL1.new" "$level1" && fail "level 1 holds no banner to change"
mv "$WORK/LEVEL1.new" "$level1"
other_banner() { OTHER_PIXELS=$(banner_pixels reloaded "$OTHER_COLOUR"); [ "$OTHER_PIXELS" -gt 2000 ]; }
wait_for 60 other_banner || fail "the saved level does not show in the background ($SHOTS/reloaded.miff)"
focused_other || fail "the reload took the focus from the maker's window"
note "in the background: the new banner shows ($OTHER_PIXELS pixels of its colour, the old one had $OWN_PIXELS)"
# Laid out as it plays: the sky stretched to the window's right edge, as before the reload.
edge=$(mean_colour "$SHOTS/reloaded.miff" "16x16+$(( WIDTH - 24 ))+$(( HEIGHT / 2 ))")
note "sky at the right edge: $SKY before, $edge after the reload"
[ "$edge" = "$SKY" ] || {
  read -r r1 g1 b1 <<<"$SKY"
  read -r r2 g2 b2 <<<"$edge"
  [ $(( (r1 - r2) * (r1 - r2) + (g1 - g2) * (g1 - g2) + (b1 - b2) * (b1 - b2) )) -lt 300 ] ||
    fail "the reloaded level's sky does not reach the window's right edge ($edge, was $SKY)"
}
# Still held: nothing moves in the background.
a=$(shoot held-a)
let_run 4
b=$(shoot held-b)
moved=$(count_changed "$a" "$b" "${WIDTH}x$(( HEIGHT - 60 ))+0+60" 2%)
expect_at_most "pixels changed in the background after the reload" "$moved" 50

kill "$OTHER_PID" 2>/dev/null
focus_window $(( WIDTH - 8 )) $(( HEIGHT - 8 ))
a=$(shoot back-a)
let_run 4
b=$(shoot back-b)
moved=$(count_changed "$a" "$b" "${WIDTH}x$(( HEIGHT - 60 ))+0+60" 2%)
expect_at_least "pixels changed with the focus back" "$moved" 200
end_with_escape
echo ok
