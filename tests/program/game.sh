#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/lib disable=SC2015,SC2119
# Playing the shipped game: the title shows its logo and text; Space starts level 1 with its
# banner; the arrow keys move the ship; Space fires a shot to the right of the ship; Escape
# ends the program with exit code 0. With ORBIX_SCREENSHOT_DIR set, the title and level 1
# pictures are copied there as title.png and level1.png.
# shellcheck source=lib/session.sh
source "$(dirname "$0")/lib/session.sh" "$@"

SHIP_HULL=206,222,230   # the commonest colour of ship.png
STEER=3                 # ticks of orbix's own work an arrow key is held (about half a second)
start_game

# --- title ---
wait_title
note "title lines from y $TITLE_TOP"
expect_at_least "logo colours found at (280, 84), percent" \
  "$(picture_shown "$TITLE_SHOT" 280 84 "$GAME/GFX/logo.png")" 60
read -r r g b < <(mean_colour "$TITLE_SHOT" "1280x300+0+300")
note "mean colour of the sky and mountains: $r $g $b"
[ $(( r + g + b )) -ge 120 ] || fail "the title's world is not drawn: mean colour $r $g $b below the logo (see $TITLE_SHOT)"

# --- level 1: play first, look later ---
# The world stands still while the level's banner is up (a few seconds): the keys are pressed
# and the screen captured then, and the pictures are measured afterwards.
start_level_one
level_start=$(date +%s%N)
shoot ship-start >/dev/null
hold Down "$STEER"; shoot ship-down >/dev/null
# (The pauses pace the presses as a player's hand does.)
for attempt in 1 2 3; do
  shoot "fire-$attempt-0" >/dev/null
  xdotool keydown space; sleep 0.1; xdotool keyup space
  shoot "fire-$attempt-1" >/dev/null
  shoot "fire-$attempt-2" >/dev/null
  sleep 0.15
done
hold Right "$STEER"; shoot ship-right >/dev/null
hold Left "$STEER"; shoot ship-left >/dev/null
hold Up "$STEER"; shoot ship-up >/dev/null
note "played for $(( ($(date +%s%N) - level_start) / 1000000 )) ms of level 1"

expect_at_most "logo colours left in level 1, percent" \
  "$(picture_shown "$LEVEL_SHOT" 280 84 "$GAME/GFX/logo.png")" 20
title_block "$LEVEL_SHOT" "$WIDTH" "$HEIGHT" && fail "the title text is still shown in level 1 (see $LEVEL_SHOT)"
expect_at_least "pixels changed from the title to level 1" \
  "$(count_changed "$TITLE_SHOT" "$LEVEL_SHOT" "${WIDTH}x${HEIGHT}+0+0" 10%)" $(( WIDTH * HEIGHT / 5 ))

# ship NAME: sets SHIP_X, SHIP_Y to the centre of the ship's hull in screenshot NAME.
ship() {
  local blob area
  blob=$(colour_blob "$SHOTS/$1.ppm" "${WIDTH}x$(( HEIGHT - 64 ))+0+64" "$SHIP_HULL" 3%)
  read -r SHIP_X SHIP_Y area <<<"${blob:-0 0 0}"
  [ "$area" -ge 40 ] || fail "no ship in $SHOTS/$1.ppm (largest hull-coloured patch: ${blob:-none})"
}

# moved KEY FROM TO DX DY: the ship moved at least 20 pixels in direction (DX, DY) and less
# than that across it between screenshots FROM and TO.
moved() {
  local x0 y0 x1 y1 along across
  ship "$2"; x0=$SHIP_X y0=$SHIP_Y
  ship "$3"; x1=$SHIP_X y1=$SHIP_Y
  along=$(( (x1 - x0) * $4 + (y1 - y0) * $5 ))
  across=$(( (x1 - x0) * $5 + (y1 - y0) * $4 ))
  across=${across#-}
  note "$1: ship from ($x0, $y0) to ($x1, $y1)"
  [ "$along" -ge 20 ] || fail "$1 moved the ship $along pixels its way, expected 20 or more (see $SHOTS/$3.ppm)"
  [ "$across" -lt 20 ] || fail "$1 moved the ship $across pixels sideways (see $SHOTS/$3.ppm)"
}

ship ship-start; x=$SHIP_X y=$SHIP_Y
note "ship at ($x, $y)"
[ "$x" -ge 160 ] && [ "$x" -le 264 ] && [ "$y" -ge 380 ] && [ "$y" -le 428 ] ||
  fail "ship at ($x, $y), expected within its picture at (160, 380) sized 104 x 48"
moved Down ship-start ship-down 0 1
moved Right ship-down ship-right 1 0
moved Left ship-right ship-left -1 0
moved Up ship-left ship-up 0 -1

# A shot flies 72 pixels a frame, so it is in view for a quarter of a second: look for new
# light (shots are drawn by adding light) in a band to the right of the ship, from the top
# of its hull to below its gun, in the captures right after each press. The ship is below
# the banner there, which would hide the shot.
ship ship-down; x=$SHIP_X y=$SHIP_Y
band="$(( WIDTH - x - 70 ))x72+$(( x + 70 ))+$(( y - 24 ))"
best=0 counts=
for attempt in 1 2 3; do
  for k in 1 2; do
    n=$(count_changed "$SHOTS/fire-$attempt-0.ppm" "$SHOTS/fire-$attempt-$k.ppm" "$band" 25%)
    counts="$counts $n"
    [ "$n" -gt "$best" ] && best=$n
  done
done
note "lit pixels in the two captures after each of three presses:$counts"
expect_at_least "pixels lit by a shot right of the ship (band $band), best of three presses" "$best" 60
quiet=$(count_changed "$SHOTS/ship-down.ppm" "$SHOTS/fire-1-0.ppm" "$band" 25%)
expect_at_most "pixels changed in that band before the first press" "$quiet" 20

if [ -n "${ORBIX_SCREENSHOT_DIR:-}" ]; then
  mkdir -p "$ORBIX_SCREENSHOT_DIR"
  convert "$TITLE_SHOT" -strip "$ORBIX_SCREENSHOT_DIR/title.png"
  convert "$LEVEL_SHOT" -strip "$ORBIX_SCREENSHOT_DIR/level1.png"
  note "screenshots copied to $ORBIX_SCREENSHOT_DIR"
fi

end_with_escape
echo "ok"
