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
  title_block "$(shoot "$1-before")" "$WIDTH" "$HEIGHT" || fail "$1: no title before the click (see $SHOTS/$1-before.ppm)"
  xdotool mousedown 1
  sleep "$HOLD"
  xdotool mouseup 1
  wait_for 20 title_gone "$1" || fail "$1: a click on WARP did not leave the title (see $SHOTS/$1.ppm)"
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

# arrow_shown NAME X Y: the game's arrow (cursor.png, amber and cream inside a dark edge) is
# drawn with its tip at window position (X, Y) in a screenshot taken now: ARROW_SEEN of its
# amber and cream pixels are in the 24-pixel square there (the picture has 51).
arrow_shown() {
  local shot
  shot=$(shoot "$1")
  ARROW_SEEN=$(( $(count_colour "$shot" "24x24+$2+$3" 246,176,60 3%) +
                 $(count_colour "$shot" "24x24+$2+$3" 246,230,160 3%) ))
  [ "$ARROW_SEEN" -ge 25 ]
}

# A run started in full screen on a screen of another shape than the design's, shown between
# bars: from the first frame of the title the arrow is drawn where the system's pointer is,
# and a click lands there.
case_started_full_bars() {
  start_display 1280x1024
  GAME=$(copy_demo)
  start_orbix "$GAME" --fullscreen
  wait_window '^orBix$'
  read -r WIDTH HEIGHT < <(window_size "$WINDOW")
  focus_window $(( WIDTH / 2 )) $(( HEIGHT / 2 ))
  TEXT_ROW=20
  wait_title
  wait_for 30 arrow_shown bars-centre $(( WIDTH / 2 )) $(( HEIGHT / 2 )) ||
    fail "no arrow at the pointer in the middle of the title ($ARROW_SEEN of its pixels, see $SHOTS/bars-centre.ppm)"
  move_to 700 600
  wait_for 30 arrow_shown bars-moved 700 600 ||
    fail "no arrow at the pointer moved to 700, 600 ($ARROW_SEEN of its pixels, see $SHOTS/bars-moved.ppm)"
  note "the arrow is drawn at the pointer ($ARROW_SEEN of its amber and cream pixels)"
  # The field is the width's 16:9 band, in the middle.
  wait_for 60 warp_drawn $(( (HEIGHT - WIDTH * 9 / 16) / 2 )) ||
    fail "no WARP button in the top bar (see $SHOTS/maximised.ppm)"
  move_to "$WARP_SEEN_X" "$WARP_SEEN_Y"
  click_here started-full-bars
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

# The window maximised by the window manager (openbox, asked as the title bar's button asks
# it: the game keeps the pointer inside its window, so the bar cannot be clicked): the field
# is laid out again for the larger window, and a click where the system's pointer is lands
# on what is drawn there.
case_maximised() {
  start_display 1600x1000
  openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
  OPENBOX_PID=$!
  trap 'kill "$OPENBOX_PID" 2>/dev/null; cleanup' EXIT
  wait_for 60 wm_running || fail "openbox did not start"
  WINDOW_SEARCH=-tree
  GAME=$(copy_demo)
  start_orbix "$GAME" --window=1024x640
  wait_window '^orBix$'
  read -r WIDTH HEIGHT < <(window_size "$WINDOW")
  focus_window $(( WIDTH - 8 )) $(( HEIGHT - 8 ))
  TEXT_ROW=18
  wait_title
  local before_w=$WIDTH
  wmctrl -i -r "$WINDOW" -b add,maximized_vert,maximized_horz
  wait_for 30 window_grown "$before_w" || fail "the window was not maximised ($WIDTH x $HEIGHT)"
  wait_for 30 settled_at "$WIDTH" "$HEIGHT" || fail "the maximised window kept changing size"
  note "maximised: $WIDTH x $HEIGHT"
  # The design's shape between bars, or stretched: the title's rows follow the height.
  TEXT_ROW=$(( 22 * HEIGHT / 800 ))
  wait_for 60 warp_drawn || fail "no WARP button in the top bar of the maximised window (see $SHOTS/maximised.ppm)"
  # Laid out again: the button stands where the new field puts it, not where the old one did.
  local scale=$(( HEIGHT * 100 / 800 ))
  [ $(( WIDTH * 100 / 1280 )) -lt "$scale" ] && scale=$(( WIDTH * 100 / 1280 ))
  local expect_x=$(( (WIDTH - 1280 * scale / 100) / 2 + 1084 * scale / 100 ))
  local expect_y=$(( (HEIGHT - 800 * scale / 100) / 2 + 30 * scale / 100 ))
  note "WARP drawn at $WARP_SEEN_X,$WARP_SEEN_Y, the field at $scale % puts it at $expect_x,$expect_y"
  local off_x=$(( WARP_SEEN_X - expect_x )) off_y=$(( WARP_SEEN_Y - expect_y ))
  if [ "${off_x#-}" -gt 16 ] || [ "${off_y#-}" -gt 8 ]; then
    fail "the field was not laid out again for the maximised window"
  fi
  move_to "$WARP_SEEN_X" "$WARP_SEEN_Y"
  click_here maximised
}
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
# window_grown W: the game's window is wider than W (sets WIDTH and HEIGHT).
window_grown() {
  read -r WIDTH HEIGHT < <(window_size "$WINDOW")
  [ "$WIDTH" -gt "$1" ]
}
# settled_at W H: the window is still W x H after a second of the game's work (sets WIDTH and
# HEIGHT to its size now).
settled_at() {
  let_run 8
  read -r WIDTH HEIGHT < <(window_size "$WINDOW")
  [ "$WIDTH" -eq "$1" ] && [ "$HEIGHT" -eq "$2" ]
}
# warp_drawn [TOP]: a screenshot taken now (maximised) shows the WARP button's commonest
# colour in the right half of the top bar, which starts TOP pixels down (default 0); sets
# WARP_SEEN_X and WARP_SEEN_Y, the button's middle.
warp_drawn() {
  local n colour blob area
  read -r n colour < <(common_colours "$GAME/GFX/btn_warp.png" 1)
  blob=$(colour_blob "$(shoot maximised)" "$(( WIDTH / 2 ))x$(( HEIGHT / 8 ))+$(( WIDTH / 2 ))+${1:-0}" "$colour" 3%)
  read -r WARP_SEEN_X WARP_SEEN_Y area <<<"${blob:-0 0 0}"
  [ "$area" -ge $(( n / 2 )) ]
}

run_cases window_to_full full_to_window started_full started_full_bars overlay_row resize maximised
