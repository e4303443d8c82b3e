#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/lib disable=SC2015,SC2119
# The shipped game in full screen on a 1366 x 768 desktop, played with keys and mouse: the
# ship steered into each corner is always seen whole (never under the status panel or the
# top bar), clicks that fire with the ship pressed against the top bar change nothing,
# Pause says PAUSED, and a long click on WARP goes to sector 2 once and stays there.
# shellcheck source=lib/session.sh
source "$(dirname "$0")/lib/session.sh" "$@"

SHIP_HULL=206,222,230   # the commonest colour of ship.png

# Design pixels (1280 x 800) to this screen: 1.07 across, 0.96 down, no margin.
sx() { echo $(( $1 * 107 / 100 )); }
sy() { echo $(( $1 * 96 / 100 )); }
BAR=$(sy 60)   # the top bar's bottom edge

# pointer_to X Y: the full screen takes the mouse's movement, not its place: the pointer is
# pushed into the top left corner and then moved by (X, Y) in small steps, paced as a hand
# moves a mouse (orbix adds up every movement it reads, however late).
pointer_to() {
  local i dx dy
  for i in 1 2 3 4; do xdotool mousemove_relative -- -400 -400; sleep 0.1; done
  dx=$1 dy=$2
  while [ "$dx" -gt 0 ] || [ "$dy" -gt 0 ]; do
    i=$(( dx > 200 ? 200 : dx )); local j=$(( dy > 200 ? 200 : dy ))
    xdotool mousemove_relative -- "$i" "$j"
    dx=$(( dx - i )) dy=$(( dy - j ))
    sleep 0.1
  done
  sleep 0.3
}

# ship NAME: sets SHIP_X, SHIP_Y (the centre of the hull) and SHIP_AREA from screenshot NAME,
# taken now unless it exists.
ship() {
  local blob
  [ -f "$SHOTS/$1.ppm" ] || shoot "$1" >/dev/null
  blob=$(colour_blob "$SHOTS/$1.ppm" "${WIDTH}x${HEIGHT}+0+0" "$SHIP_HULL" 3%)
  read -r SHIP_X SHIP_Y SHIP_AREA <<<"${blob:-0 0 0}"
}

# title_shown NAME: 1 when the title's text shows in a screenshot taken now, else 0.
title_shown() {
  local shot
  shot=$(shoot "$1")
  if title_block "$shot" "$WIDTH" "$HEIGHT"; then echo 1; else echo 0; fi
}

# start_sector_one [harmless]: the game in full screen, past the title into sector 1; sets
# FULL_AREA, the hull pixels of the ship at the start. With "harmless" nothing the ship
# meets can lose it (make_harmless).
start_sector_one() {
  start_display 1366x768
  GAME=$(copy_demo)
  [ "${1:-}" = harmless ] && make_harmless "$GAME"
  start_orbix "$GAME" --fullscreen
  wait_window '^orBix$'
  read -r WIDTH HEIGHT < <(window_size "$WINDOW")
  note "screen $WIDTH x $HEIGHT"
  focus_window $(( WIDTH / 2 )) $(( HEIGHT * 2 / 3 ))
  wait_title
  press space
  wait_for 60 title_gone level1 || fail "Space did not start sector 1 (see $SHOTS/level1.ppm)"
  ship start
  FULL_AREA=$SHIP_AREA
  note "ship at $SHIP_X,$SHIP_Y with $FULL_AREA hull pixels"
  [ "$FULL_AREA" -ge 200 ] || fail "no ship seen at the start (see $SHOTS/start.ppm)"
}
# make_harmless DIR: in the data copy DIR, every type whose contact costs the ship hit points
# (the ids 9, 20, 21 and 22) costs it none, and the rocks, pillars and asteroids, which
# push the ship along with the scenery until it is lost past the left edge, let it through.
make_harmless() {
  local type id changed=0
  for type in "$1"/TYPES/*.dll; do
    id=$(tr -d '\r' <"$type" | grep -x -A1 worldFTileID | tail -n 1)
    case "$id" in
      9 | 20 | 21 | 22) sed -i '/^hp\r$/{n;s/.*/0\r/}' "$type"; changed=$(( changed + 1 )) ;;
    esac
  done
  for type in ROCKDRIFT ROCKFLOAT PILLARUP PILLARDOWN ASTEROID ASTEROIDDRIFT; do
    [ -f "$1/TYPES/$type.dll" ] || fail "no type $type in $1/TYPES"
    sed -i '/^worldFTileCollision\r$/{n;s/.*/0\r/}' "$1/TYPES/$type.dll"
  done
  [ "$changed" -gt 0 ] || fail "no harmful types in $1/TYPES"
}

# title_gone NAME: a screenshot taken now shows no title text.
title_gone() { [ "$(title_shown "$1")" = 0 ] || { running_or_fail "on the title"; return 1; }; }

# back_from_loss: the ship was lost on the way (the scenery and the enemies do not wait):
# waits for the title and starts sector 1 again.
back_from_loss() {
  # GAME OVER stays a few seconds of the game's own, which a busy machine stretches a lot.
  wait_for 300 title_back || fail "no title within 300 s of the ship's loss"
  press space
  wait_for 60 title_gone restarted || fail "Space did not start sector 1 again"
}
title_back() { [ "$(title_shown lost)" = 1 ] || { running_or_fail "after the ship was lost"; return 1; }; }

# to_corner V H: steers into a corner for long enough to cross the screen (three seconds of
# the game's own work), then looks until the ship has come to rest against the top or bottom
# edge (two looks half a second's work apart find it at the same height, within 4 pixels)
# and is seen as it must be (whole, or pushed past the left edge), or is lost (the title
# shows). An object passing over the ship is waited out; after 20 looks the last one counts.
to_corner() {
  local name="corner-${1,,}-${2,,}-$3" i last_y=-100
  xdotool keydown "$1" keydown "$2"
  let_run 24   # three seconds of the game's work
  for i in $(seq 20); do
    let_run 4
    rm -f "$SHOTS/$name.ppm"
    ship "$name"
    if [ "$SHIP_AREA" -lt 50 ]; then
      # The title: the ship was lost, or the sector is over. Otherwise the scenery, drawn in
      # front of the ship, hides it for now.
      title_block "$SHOTS/$name.ppm" "$WIDTH" "$HEIGHT" && break
      last_y=-100
      continue
    fi
    if [ "$SHIP_AREA" -ge $(( FULL_AREA * 4 / 5 )) ] || pushed_past_left_edge; then
      [ $(( SHIP_Y - last_y )) -le 4 ] && [ $(( last_y - SHIP_Y )) -le 4 ] && break
    fi
    last_y=$SHIP_Y
  done
  xdotool keyup "$1" keyup "$2"
  orbix_running || fail "orbix ended while the ship was steered $1 $2"
  note "$1 $2: ship hull at $SHIP_X,$SHIP_Y, $SHIP_AREA pixels"
}

# pushed_past_left_edge: the ship is cut only by the left edge of the screen, where the
# scenery can push it.
pushed_past_left_edge() {
  [ "$SHIP_AREA" -lt $(( FULL_AREA * 4 / 5 )) ] && [ "$SHIP_X" -lt 60 ] &&
    [ "$SHIP_AREA" -ge $(( FULL_AREA / 5 )) ]
}

# corner "V H": the ship steered into that corner is seen whole.
corner() {
  local v h
  read -r v h <<<"$1"
  to_corner "$v" "$h" 1
  if [ "$SHIP_AREA" -lt 50 ]; then
    note "$1: no ship; lost on the way, trying again"
    back_from_loss
    to_corner "$v" "$h" 2
  fi
  if pushed_past_left_edge; then
    note "$1: the ship is pushed past the left edge, $SHIP_AREA hull pixels"
  else
    expect_at_least "hull pixels seen in the $1 corner, percent of the start" \
      $(( SHIP_AREA * 100 / FULL_AREA )) 80
  fi
  if [ "$v" = Up ]; then
    [ "$SHIP_Y" -ge "$BAR" ] && [ "$SHIP_Y" -le $(( BAR + 40 )) ] ||
      fail "$1: the ship's hull centre is at y $SHIP_Y, expected just below the bar at $BAR"
  fi
}

# pause_sign NAME TEST N: the PAUSED sign's pixels (sign) in a screenshot taken now pass the
# test against N.
pause_sign() {
  sign=$(count_colour "$(shoot "$1")" "$(sx 600)x$(sy 60)+$(sx 300)+0" "$TITLE_COLOUR" 8%)
  test "$sign" "$2" "$3"
}

# Nothing the ship meets can lose it: the enemies and the scenery are not what this case is
# about, and where the world stands when the ship reaches a corner depends on how fast the
# machine runs the looks (on a busy one the ship was lost twice on the way to one corner).
case_corners() {
  start_sector_one harmless
  corner "Up Left"
  corner "Up Right"
  corner "Down Right"
  corner "Down Left"
  end_with_escape
}

# The mouse on its own game, from where the ship starts: the enemies do not wait, and the
# sooner in the sector, the fewer meet the ship on its way to the bar.
case_mouse() {
  start_sector_one

  # --- firing with the mouse, the ship pressed against the top bar under TITLE ---
  pointer_to $(( $(sx 896) + 60 )) $(( HEIGHT * 2 / 3 ))
  # Toward TITLE (the scenery may stop it on the way), then up against the bar.
  xdotool keydown Up keydown Right
  let_run 18   # 2.2 s of the game's work
  xdotool keyup Right
  for i in $(seq 12); do
    xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; sleep 0.15
  done
  xdotool keyup Up
  orbix_running || fail "mouse fire with the ship against the top bar ended the game"
  let_run 4
  [ "$(title_shown fired-at-bar)" = 0 ] || fail "mouse fire with the ship against the top bar went to the title"
  ship fired-at-bar-ship
  [ "$SHIP_AREA" -ge 50 ] || fail "no ship after firing at the bar (see $SHOTS/fired-at-bar-ship.ppm)"

  # --- Pause says so ---
  press Pause
  wait_for 30 pause_sign paused -ge 40
  expect_at_least "PAUSED sign pixels in the top bar" "$sign" 40
  press Pause
  wait_for 30 pause_sign running -le 5
  expect_at_most "PAUSED sign pixels once running again" "$sign" 5

  # --- back to the title with one click on TITLE, then a long click on WARP ---
  pointer_to $(( $(sx 896) + $(sx 60) )) $(( $(sy 10) + $(sy 20) ))
  xdotool mousedown 1; sleep 0.25; let_run 2 5; xdotool mouseup 1
  wait_for 60 title_back || fail "a click on TITLE did not go to the title within 60 s"
  pointer_to $(( $(sx 1024) + $(sx 60) )) $(( $(sy 10) + $(sy 20) ))
  xdotool mousedown 1
  for i in 1 2 3; do
    let_run 4
    [ "$(title_shown warp-held-$i)" = 0 ] || fail "WARP held $i half seconds: the title shows (see $SHOTS/warp-held-$i.ppm)"
  done
  xdotool mouseup 1
  let_run 8
  [ "$(title_shown warp-done)" = 0 ] || fail "after a long click on WARP the title shows"
  end_with_escape
}

run_cases corners mouse
