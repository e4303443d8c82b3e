#!/usr/bin/env bash
# Playing the shipped game: the title shows its logo and text; Space starts level 1 with its
# banner; the arrow keys move the ship; Space fires a shot to the right of the ship; Escape
# ends the program with exit code 0. With ORBIX_SCREENSHOT_DIR set, the title and level 1
# pictures are copied there as title.png and level1.png.
source "$(dirname "$0")/lib/session.sh" "$@"

SHIP_HULL=206,222,230   # the commonest colour of ship.png
start_game

# --- title ---
wait_title
note "title lines from y $(( TITLE_BASE - 5 * TEXT_ROW )) to $TITLE_BASE"
logo=$(picture_shown "$TITLE_SHOT" 280 84 "$GAME/GFX/logo.png")
expect_at_least "logo colours found at (280, 84), percent" "$logo" 60
read -r r g b < <(mean_colour "$TITLE_SHOT" "1280x300+0+300")
note "mean colour of the sky and mountains: $r $g $b"
[ $(( r + g + b )) -ge 120 ] || fail "the title's world is not drawn: mean colour $r $g $b below the logo (see $TITLE_SHOT)"

# --- level 1 ---
start_level_one
title_png=$TITLE_SHOT
level_png=$LEVEL_SHOT
logo=$(picture_shown "$LEVEL_SHOT" 280 84 "$GAME/GFX/logo.png")
expect_at_most "logo colours left in level 1, percent" "$logo" 20
changed=$(count_changed "$title_png" "$level_png" "${WIDTH}x${HEIGHT}+0+0" 10%)
expect_at_least "pixels changed from the title to level 1" "$changed" $(( WIDTH * HEIGHT / 5 ))

# ship_position NAME: the centre of the ship's hull in a new screenshot, as "X Y".
ship_position() {
  local picture blob
  picture=$(shoot "$1")
  blob=$(colour_blob "$picture" "${WIDTH}x$(( HEIGHT - 64 ))+0+64" "$SHIP_HULL" 3%)
  [ -n "$blob" ] && [ "$(echo "$blob" | awk '{ print $3 }')" -ge 40 ] ||
    fail "no ship in $picture (largest hull-coloured patch: ${blob:-none})"
  echo "$blob" | awk '{ print $1, $2 }'
}

# steer KEY DX DY: holds the arrow KEY and expects the ship to move at least 20 pixels in
# direction (DX, DY) and less than that across it.
steer() {
  local x0 y0 x1 y1 along across
  read -r x0 y0 < <(ship_position "before-$1")
  press "$1" 0.4
  read -r x1 y1 < <(ship_position "after-$1")
  along=$(( (x1 - x0) * $2 + (y1 - y0) * $3 ))
  across=$(( (x1 - x0) * $3 + (y1 - y0) * $2 ))
  across=${across#-}
  note "$1: ship from ($x0, $y0) to ($x1, $y1)"
  [ "$along" -ge 20 ] || fail "$1 moved the ship $along pixels its way, expected 20 or more"
  [ "$across" -lt 20 ] || fail "$1 moved the ship $across pixels sideways"
}

# The ship starts left of the banner at (160, 380); down first, below the banner, where a
# shot to its right is not hidden by the banner.
read -r x y < <(ship_position start)
note "ship at ($x, $y)"
[ "$x" -ge 160 ] && [ "$x" -le 264 ] && [ "$y" -ge 380 ] && [ "$y" -le 428 ] ||
  fail "ship at ($x, $y), expected within its picture at (160, 380) sized 104 x 48"
steer Down 0 1
steer Right 1 0
steer Left -1 0

# --- fire ---
# A shot flies 72 pixels a frame: it crosses the window in a quarter of a second. Capture
# right after each press, several times over, and look for new light in a band to the right
# of the ship at its height (the shot is drawn by adding light).
read -r x y < <(ship_position fire)
band="$(( WIDTH - x - 60 ))x24+$(( x + 60 ))+$(( y - 12 ))"
fired=0
for attempt in 1 2 3 4 5 6; do
  before=$(shoot "fire-$attempt-before")
  xdotool keydown space
  sleep 0.1
  xdotool keyup space
  for k in 1 2 3; do
    after=$(shoot "fire-$attempt-$k")
    brighter=$(count_changed "$before" "$after" "$band" 25%)
    if [ "$brighter" -ge 60 ]; then fired=1; break 2; fi
  done
  sleep 0.5
done
note "shot found after $attempt press(es): $brighter pixels changed in the band $band"
[ "$fired" = 1 ] || fail "Space fired no shot to the right of the ship (see $SHOTS/fire-*.png)"

steer Up 0 -1

if [ -n "${ORBIX_SCREENSHOT_DIR:-}" ]; then
  mkdir -p "$ORBIX_SCREENSHOT_DIR"
  cp "$title_png" "$ORBIX_SCREENSHOT_DIR/title.png"
  cp "$level_png" "$ORBIX_SCREENSHOT_DIR/level1.png"
  note "screenshots copied to $ORBIX_SCREENSHOT_DIR"
fi

end_with_escape
echo "ok"
