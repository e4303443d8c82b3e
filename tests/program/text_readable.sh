#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/lib disable=SC2119
# Readable text on every screen: on the title at 800 x 600 the resolution warning's capitals
# stand at least 12 rows of pixels high, every line of the title and the warning stands apart
# from the next (one band of title-coloured rows each), no line runs off the right edge, and
# the letters are outlined in black, so they read over the orange ridge; a 1024 x 600 window,
# whose width is the supported one, shows no warning. The panels drawn over the game (the
# controls help here) have capitals of at least 12 rows, growing with the screen as the
# title's do, on a table of screen sizes; and the title stands above the debug block a data
# set can switch on, never through it.
# shellcheck source=lib/session.sh
source "$(dirname "$0")/lib/session.sh" "$@"

# title_lines WIDTH HEIGHT [LINES]: the game in a window of that size until its title text
# shows (LINES lines of it, 8 unless told);
# leaves the screenshot in SHOT and the bands of title-coloured rows (TOP BOTTOM PIXELS, top
# to bottom) in BANDS.
title_lines() {
  local game
  game=$(copy_demo "game-${1}x$2")
  start_orbix "$game" "--window=${1}x$2"
  wait_window '^orBix$'
  expect_window_size "$1" "$2"
  focus_window $(( WIDTH - 8 )) $(( HEIGHT - 8 ))
  wait_ready
  for _ in $(seq 60); do
    SHOT=$(shoot "title-${1}x$2")
    # Below the logo: the warning and the title's lines.
    BANDS=$(colour_lines "$SHOT" "${WIDTH}x$(( HEIGHT / 2 + 40 ))+0+$(( HEIGHT / 2 - 40 ))" "$TITLE_COLOUR" 8% |
      awk '$3 >= 40')
    [ "$(echo "$BANDS" | grep -c .)" -ge "${3:-8}" ] && break
    orbix_running || fail "orbix ended on the title"
    sleep 0.5
  done
  note "lines of title-coloured text at $1 x $2 (top bottom pixels):"
  # shellcheck disable=SC2001  # every line indented
  echo "$BANDS" | sed 's/^/    /'
}

# readable WIDTH HEIGHT LINES: the checks on a screen whose title shows LINES lines of text,
# the warning's first.
readable() {
  local top bottom cap right dark
  title_lines "$1" "$2"
  expect_at_least "separate lines of text at $1 x $2" "$(echo "$BANDS" | grep -c .)" "$3"
  # The warning's first line is all capitals and digits: its band is the capital height.
  read -r top bottom _ < <(echo "$BANDS" | head -n 1)
  cap=$(( bottom - top + 1 ))
  expect_at_least "rows of the warning's capitals at $1 x $2" "$cap" 12
  # A band two capitals high would be two lines run together.
  echo "$BANDS" | awk -v cap="$cap" '$2 - $1 + 1 > 2 * cap { exit 1 }' ||
    fail "at $1 x $2 a band of text is taller than two capitals: lines overlap"
  right=$(count_colour "$SHOT" "1x$HEIGHT+$(( WIDTH - 1 ))+0" "$TITLE_COLOUR" 8%)
  expect_at_most "title-coloured pixels in the last column at $1 x $2" "$right" 0
  # The row just above the capitals: their outline, black over the sky, which has none.
  dark=$(count_dark "$SHOT" "$(( WIDTH * 8 / 10 ))x1+$(( WIDTH / 10 ))+$(( top - 1 ))" 8%)
  expect_at_least "black outline pixels on the row above the warning at $1 x $2" "$dark" 40
  dark=$(count_dark "$SHOT" "$(( WIDTH * 8 / 10 ))x1+$(( WIDTH / 10 ))+$(( top - 4 ))" 8%)
  expect_at_most "black pixels of the sky three rows higher" "$dark" 5
  cp "$SHOT" "$SHOTS/readable-${1}x$2.ppm"
  end_with_escape
}

case_title() {
start_display 1100x700
# 800 x 600: the warning wraps into two lines and the long title line into two: nine lines.
readable 800 600 9
# 1024 x 600 (a field 960 pixels wide between bars): the display is 1024 wide, so no warning;
# the title's six lines, none wrapped.
title_lines 1024 600 6
# A warning would come with the title; the title has shown for a while first.
let_run 8
BANDS=$(colour_lines "$(shoot title-1024x600-later)" "${WIDTH}x$(( HEIGHT / 2 + 40 ))+0+$(( HEIGHT / 2 - 40 ))" "$TITLE_COLOUR" 8% |
  awk '$3 >= 40')
[ "$(echo "$BANDS" | grep -c .)" -eq 6 ] || fail "at 1024 x 600 the title shows $(echo "$BANDS" | grep -c .) lines, expected its 6 and no warning"
end_with_escape
}

# help_values_shown NAME: a screenshot NAME shows the help's column of values, at least 12
# bands of yellow text in the middle half of the screen (sets SHOT and bands).
help_values_shown() {
  SHOT=$(shoot "$1")
  # The labels beside the values are white; bands of text only: a box's edge is a row or two.
  bands=$(colour_lines "$SHOT" "$(( WIDTH / 2 ))x${HEIGHT}+$(( WIDTH / 4 ))+0" 255,255,0 8% |
    awk '$3 >= 6 && $2 - $1 >= 4')
  [ "$(echo "$bands" | grep -c .)" -ge 12 ]
}


# panel_capitals HOW DISPLAY CAP: orbix on a display of DISPLAY (WIDTHxHEIGHT) with HOW
# (--fullscreen or --window=WxH); F1 over the title. Each of the help's yellow values starts
# with a capital ("Left, A", "M", "F9"), and the lit rows of a line's letters make a band:
# the middle band's height is the text's height, its capitals', which must be at least CAP.
# (Only fully lit pixels count, so a band is the letters' height less their soft edges.)
panel_capitals() {
  local game bands cap
  stop_orbix
  stop_display
  start_display "$2"
  game=$(copy_demo "panel-$2")
  start_orbix "$game" "$1"
  wait_window '^orBix$'
  read -r WIDTH HEIGHT < <(window_size "$WINDOW")
  focus_window $(( WIDTH - 8 )) $(( HEIGHT - 8 ))
  wait_ready
  press F1
  wait_for 30 help_values_shown "help-$2" || true
  [ "$(echo "$bands" | grep -c .)" -ge 12 ] || fail "no help panel with its values at $2 (see $SHOT)"
  cap=$(echo "$bands" | awk '{ print $2 - $1 + 1 }' | sort -n | awk '{ h[NR] = $1 } END { print h[int((NR + 1) / 2)] }')
  note "help over the title on $2 ($1): capitals $cap rows high"
  expect_at_least "rows of the help's capitals on $2" "$cap" "$3"
  end_with_escape
}

case_small_panels() {
  panel_capitals --window=800x600 1100x700 12
  panel_capitals --fullscreen 1280x800 12
}

case_large_panels() {
  panel_capitals --fullscreen 1920x1200 18
  panel_capitals --fullscreen 2560x1600 24
}

# debug_block_drawn NAME: a screenshot NAME shows the debug block's orange rows and the title's
# (sets SHOT, ORANGE and TITLED).
debug_block_drawn() {
  SHOT=$(shoot "$1")
  ORANGE=$(colour_lines "$SHOT" "${WIDTH}x${HEIGHT}+0+0" 255,100,0 6% | awk '$3 >= 20')
  TITLED=$(colour_lines "$SHOT" "${WIDTH}x${HEIGHT}+0+0" "$TITLE_COLOUR" 6% | awk '$3 >= 40')
  [ "$(echo "$ORANGE" | grep -c .)" -ge 10 ] && [ "$(echo "$TITLED" | grep -c .)" -ge 6 ]
}

# The debug block switched on (PROMO other than 8232) in an 800 x 600 window: every row of
# the title's and the warning's text lies above every row of the block's orange text.
case_debug_block() {
start_display 1100x700
GAME=$(copy_demo game-debug)
set_record "$GAME/_DATA/paths.txt" PROMO 0
start_orbix "$GAME" --window=800x600
wait_window '^orBix$'
read -r WIDTH HEIGHT < <(window_size "$WINDOW")
focus_window $(( WIDTH - 8 )) $(( HEIGHT - 8 ))
wait_ready
wait_for 60 debug_block_drawn debug-800x600 || true
[ "$(echo "$ORANGE" | grep -c .)" -ge 10 ] || fail "no debug block at 800 x 600 (see $SHOT)"
last_title=$(echo "$TITLED" | awk 'END { print $2 }')
first_debug=$(echo "$ORANGE" | awk 'NR == 1 { print $1 }')
note "title text down to row $last_title, the debug block from row $first_debug"
[ "$last_title" -lt "$first_debug" ] || fail "the title's text runs into the debug block (see $SHOT)"
end_with_escape
}

run_cases title small_panels large_panels debug_block
