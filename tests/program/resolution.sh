#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/lib disable=SC2119
# The resolution warning: on the title, a window narrower than 1024 pixels (800 x 600) shows
# the warning in the title colour from 12 text rows above the bottom of the play area, above
# the title lines; at the design size (1280 x 800) that row stays empty.
# shellcheck source=lib/session.sh
source "$(dirname "$0")/lib/session.sh" "$@"

start_display

# title_text WIDTH HEIGHT ROW: runs the game in a window of that size, whose text rows are
# ROW pixels apart (the status font's size there), until the title shows,
# ends it with Escape, and leaves the lines of title-coloured text in TITLE_LINES, the top of
# the first title line in TITLE_TOP and the screenshot in TITLE_SHOT.
title_text() {
  local game
  TEXT_ROW=$3
  game=$(copy_demo "game-${1}x$2")
  set_record "$game/_DATA/app.txt" WIDTH "$1"
  set_record "$game/_DATA/app.txt" HEIGHT "$2"
  start_orbix "$game"
  wait_window '^orBix$'
  expect_window_size "$1" "$2"
  wait_title
  note "title-coloured lines at $1 x $2 (top bottom pixels):"
  # shellcheck disable=SC2001  # every line indented
  echo "$TITLE_LINES" | sed 's/^/    /'
  end_with_escape
}

# Rows count up from the bottom of the play area, a line of the status font (22 pixels on
# screens up to 1280 x 800) apart: the warning starts on row 12. At 800 x 600 the title's
# long line wraps, so its seven lines take rows 8 to 2 and the warning's first line is four
# rows above the title's first; the warning wraps too, into rows 12 and 11.
title_text 800 600 22
warning_top=$(( TITLE_TOP - 4 * TEXT_ROW ))
WARNING_LINES=$(colour_lines "$TITLE_SHOT" "400x$HEIGHT+$(( WIDTH / 6 - 4 ))+0" "$TITLE_COLOUR" 8%)
expect_at_least "warning pixels at 800 x 600, four rows above the title lines (y $warning_top)" \
  "$(line_at "$WARNING_LINES" "$warning_top" 4)" 300
# Nothing else of that colour between the warning's second line and the title lines.
between=$(echo "$TITLE_LINES" | awk -v a=$(( warning_top + TEXT_ROW + 8 )) -v b=$(( TITLE_TOP - 4 )) \
  '$1 > a && $1 < b { n += $3 } END { print n + 0 }')
expect_at_most "title-coloured pixels between the warning and the title lines" "$between" 30
note "the title lines start at y $TITLE_TOP (the block moves up with the letterbox)"

title_text 1280 800 22
expect_at_most "title-coloured pixels in the warning row at 1280 x 800 (y $(( TITLE_TOP - 5 * TEXT_ROW )))" \
  "$(line_at "$TITLE_LINES" $(( TITLE_TOP - 5 * TEXT_ROW )) 6)" 20
echo "ok"
