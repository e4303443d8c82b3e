#!/usr/bin/env bash
# One pointer truth after every switch of the screen: the game's pointer is where the
# system's pointer is, whichever way the screen was changed, and follows absolute and
# relative motion, in a window and in full screen. What shows it: a click where the WARP
# button is (1084, 30 in design pixels) leaves the title for sector 2 only when the game's
# pointer is there too.
source "$(dirname "$0")/lib/session.sh" "$@"

WARP_X=1084 WARP_Y=30

# title_gone NAME: a screenshot taken now shows no title text.
title_gone() { ! title_block "$(shoot "$1")" "$WIDTH" "$HEIGHT"; }

# warp_at SCALE_PERCENT FIELD_LEFT FIELD_TOP: the WARP button in window pixels on a field
# at that scale and place; sets AT_X and AT_Y.
warp_at() {
  AT_X=$(( $2 + WARP_X * $1 / 100 + 4 ))
  AT_Y=$(( $3 + WARP_Y * $1 / 100 + 2 ))
}

# click_here NAME: a click where the system's pointer is, then the title must go.
click_here() {
  title_block "$(shoot "$1-before")" "$WIDTH" "$HEIGHT" || fail "$1: no title before the click (see $SHOTS/$1-before.miff)"
  xdotool mousedown 1
  sleep "$HOLD"
  xdotool mouseup 1
  wait_for 20 title_gone "$1" || fail "$1: a click on WARP did not leave the title (see $SHOTS/$1.miff)"
  note "$1: the click on WARP went to sector 2"
  end_with_escape
}

# move_to X Y: the system's pointer to window position (X, Y) in one absolute move.
move_to() {
  local ox oy
  read -r ox oy < <(window_origin "$WINDOW")
  xdotool mousemove "$(( ox + $1 ))" "$(( oy + $2 ))"
  sleep "$GAP"
}

start_window() {
  start_display 1600x1000
  GAME=$(copy_demo)
  start_orbix "$GAME" "$@"
  wait_window '^orBix$'
  read -r WIDTH HEIGHT < <(window_size "$WINDOW")
  focus_window $(( WIDTH - 8 )) $(( HEIGHT - 8 ))
  TEXT_ROW=22
  wait_title
}

# A window, then full screen by Alt+Enter: an absolute move near WARP and relative moves on.
case_window_to_full() {
  start_window --window=1280x800
  alt_enter 1600 1000
  TEXT_ROW=27
  warp_at 125 0 0
  move_to $(( AT_X - 200 )) $(( AT_Y + 300 ))
  xdotool mousemove_relative -- 120 -180
  sleep "$GAP"
  xdotool mousemove_relative -- 80 -120
  sleep "$GAP"
  click_here window-to-full
}

# A window, full screen, then the window again by Alt+Enter: relative moves from the
# window's middle to WARP.
case_full_to_window() {
  start_window --window=1280x800
  alt_enter 1600 1000
  TEXT_ROW=27
  alt_enter 1280 800
  TEXT_ROW=22
  warp_at 100 0 0
  move_to 640 400
  xdotool mousemove_relative -- $(( (AT_X - 640) / 2 )) $(( (AT_Y - 400) / 2 ))
  sleep "$GAP"
  xdotool mousemove_relative -- $(( AT_X - 640 - (AT_X - 640) / 2 )) $(( AT_Y - 400 - (AT_Y - 400) / 2 ))
  sleep "$GAP"
  click_here full-to-window
}

# A run started in full screen, then a window by Alt+Enter: an absolute move to WARP.
case_started_full() {
  start_window --fullscreen
  TEXT_ROW=27
  alt_enter 1280 800
  TEXT_ROW=22
  warp_at 100 0 0
  move_to "$AT_X" "$AT_Y"
  click_here started-full
}

# window_width_is W: the game's window is W pixels wide (sets WIDTH and HEIGHT).
window_width_is() {
  read -r WIDTH HEIGHT < <(window_size "$WINDOW")
  [ "$WIDTH" -eq "$1" ]
}

# The settings overlay's screen row (the fourth) switches to full screen.
case_overlay_row() {
  start_window --window=1280x800
  local key
  # Keys paced as a hand presses them: the overlay reads each press in a pass of its own, so
  # orbix does some passes after each (two presses between the same two passes of a busy
  # orbix would count as one).
  for key in Tab Down Down Down Right Tab; do
    xdotool keydown "$key" sleep 0.2 keyup "$key"
    let_run 2 5
  done
  wait_for 30 window_width_is 1600 || true
  [ "$WIDTH" -eq 1600 ] || fail "the overlay's screen row gave no full screen ($WIDTH x $HEIGHT)"
  # The game lays the field out again in its next passes.
  let_run 8
  TEXT_ROW=27
  warp_at 125 0 0
  move_to "$AT_X" "$AT_Y"
  click_here overlay-row
}

# The window made smaller by the window system while the pointer rests: the click lands
# where the system's pointer is, on the new layout.
case_resize() {
  start_window --window=1280x800
  warp_at 75 0 0
  move_to "$AT_X" "$AT_Y"
  xdotool windowsize "$WINDOW" 960 600
  wait_for 30 window_width_is 960 || true
  [ "$WIDTH" -eq 960 ] || fail "the window was not made 960 x 600 ($WIDTH x $HEIGHT)"
  # The game lays the field out again in its next passes.
  let_run 8
  TEXT_ROW=22
  click_here resize
}

run_cases window_to_full full_to_window started_full overlay_row resize
