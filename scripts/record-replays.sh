#!/usr/bin/env bash
# Records again the games of the shipped data that the tests play back (tests/replays/),
# with a scripted player on a private X server; run it when a change to the rules or the
# shipped data changes what a game does, and say why in the commit.
#
#   scripts/record-replays.sh [ORBIX] [NAME...]
#
# ORBIX defaults to build/test/orbix; without names every game is recorded. Each replay is
# checked with --verify right after it is made. Needs Xvfb, xdotool and ImageMagick (the
# whole-program tests' packages).
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
orbix=${1:-$root/build/test/orbix}
[ $# -gt 0 ] && shift
[ -x "$orbix" ] || { echo "no orbix at $orbix: build first (scripts/test.sh)" >&2; exit 2; }
# shellcheck source=tests/program/lib/session.sh
source "$root/tests/program/lib/session.sh" "$orbix" "$root"
out=$root/tests/replays
mkdir -p "$out"
WARP_X=1084 WARP_Y=30      # the WARP button of the top bar, in design pixels = window pixels
PALETTE_ITEM=48            # editor palette cells along the top
# shellcheck disable=SC2119  # the screen of the size the tests play on, session.sh's default
start_display

# begin NAME: orbix on a fresh copy of the game data, recording to tests/replays/NAME.
begin() {
  REPLAY=$out/$1.orbixreplay
  GAME=$(copy_demo "$1")
  start_orbix "$GAME" --record "$REPLAY"
  wait_window '^orBix$'
  read -r WIDTH HEIGHT < <(window_size "$WINDOW")
  focus_window $(( WIDTH - 8 )) $(( HEIGHT - 8 ))
}

# finish: Escape, then the replay must play back identically on another fresh copy.
finish() {
  press Escape
  wait_exit 20 || fail "orbix did not end on Escape"
  [ "$ORBIX_STATUS" = 0 ] || fail "orbix ended with $ORBIX_STATUS while recording $REPLAY"
  local check
  check=$("$ORBIX" --replay "$REPLAY" --verify "$(copy_demo "check-$(basename "$REPLAY")")" 2>&1) ||
    fail "the new replay does not verify: $check"
  note "$(basename "$REPLAY"): $check, $(stat -c %s "$REPLAY") bytes"
}

# hold KEY SECONDS while firing with Space every half second.
hold_firing() {
  local i
  xdotool keydown "$1"
  for i in $(seq $(( $2 * 2 ))); do
    xdotool keydown space; sleep 0.1; xdotool keyup space; sleep 0.4
  done
  xdotool keyup "$1"
}

record_title() {
  begin title
  wait_title
  sleep 2
  finish
}

record_start() {
  begin start
  wait_title
  start_level_one
  sleep 4
  press Up 0.5
  finish
}

# Sector 1 until the ship is lost (the game-over banner, banner_over.png, shows where the
# intro banner did) and the game is back on the title.
record_sector1_loss() {
  begin sector1-loss
  wait_title
  start_level_one
  local i n colour found=0
  read -r n colour < <(common_colours "$GAME/GFX/banner_over.png" 1)
  # The intro banner's box has the same colour: it goes first.
  for i in $(seq 30); do
    sleep 0.5
    found=$(count_colour "$(shoot "intro-$i")" "640x170+$BANNER_X+$BANNER_Y" "$colour" 2%)
    [ "$found" -lt $(( n / 2 )) ] && break
  done
  for i in $(seq 60); do
    hold_firing Right 1
    found=$(count_colour "$(shoot "loss-$i")" "640x170+$BANNER_X+$BANNER_Y" "$colour" 2%)
    [ "$found" -ge $(( n / 2 )) ] && break
    orbix_running || fail "orbix ended in sector 1"
  done
  [ "$found" -ge $(( n / 2 )) ] || fail "the ship was not lost in sector 1"
  note "the ship is lost after about $i s of play"
  wait_title
  finish
}

# The title's WARP button leads to sector 2, which is then played for a while.
record_sector2_warp() {
  begin sector2-warp
  wait_title
  click "$WARP_X" "$WARP_Y"
  hold_firing Up 2
  hold_firing Right 3
  hold_firing Down 2
  finish
}

# The editor: a type picked from the palette, two objects placed, the world saved, back to
# the game.
record_editor() {
  begin editor
  wait_title
  start_level_one
  press F9
  sleep 1
  click $(( 19 * PALETTE_ITEM + PALETTE_ITEM / 2 )) $(( PALETTE_ITEM / 2 ))
  click 400 500
  click 760 540
  press F11
  sleep 0.5
  press F9
  sleep 2
  finish
}

# Sector 1 steered with the mouse: the pointer sweeps along the ship's row, over the ship
# and past it to the left edge, and back. The ship is still there at the end.
SHIP_HULL=206,222,230   # the commonest colour of ship.png
record_pointer_sweep() {
  begin pointer-sweep
  wait_title
  start_level_one
  local x blob
  # The ship starts at (170, 390) to (270, 430) in design pixels = window pixels; the world
  # holds still while the intro banner shows, so the sweeps begin once it is gone.
  sleep 2.5
  # The mouse steers the ship as well: as many moves back as forth keep it in place.
  for x in $(seq 700 -25 0); do xdotool mousemove --window "$WINDOW" "$x" 410; done
  for x in $(seq 0 25 700); do xdotool mousemove --window "$WINDOW" "$x" 410; done
  blob=$(colour_blob "$(shoot swept)" "${WIDTH}x${HEIGHT}+0+0" "$SHIP_HULL" 3%)
  read -r _ _ area <<<"${blob:-0 0 0}"
  [ "$area" -ge 200 ] || fail "no ship after the pointer's sweeps ($area hull pixels)"
  note "the ship is still there after the sweeps ($area hull pixels)"
  finish
}

names=("$@")
[ ${#names[@]} -gt 0 ] || names=(title start sector1_loss sector2_warp editor pointer_sweep)
for name in "${names[@]}"; do
  "record_${name//-/_}"
done
