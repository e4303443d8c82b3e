#!/usr/bin/env bash
# The resolution warning: on the title, a window narrower than 1024 pixels (800 x 600) shows
# the warning line in the title colour 12 text rows above the bottom of the play area, above
# the six title lines; at the design size (1280 x 800) that row stays empty.
source "$(dirname "$0")/lib/session.sh" "$@"

TITLE_COLOUR=255,200,0
ROW=18   # the HUD font's base size: text rows are this far apart

start_display

# title_text WIDTH HEIGHT: runs the game in a window of that size until the title lines show,
# ends it with Escape, and leaves the lines of title-coloured text found in LINES (rows
# "TOP BOTTOM PIXELS", searched in a 400-pixel wide strip from the text's left edge, 1/6 of
# the width, where the scenery has nothing of that colour) and the screenshot in PICTURE.
title_text() {
  local width=$1 height=$2 game strip i found=0
  game=$(copy_demo "game-${width}x$height")
  set_record "$game/_DATA/app.txt" WIDTH "$width"
  set_record "$game/_DATA/app.txt" HEIGHT "$height"
  start_orbix "$game"
  wait_window '^orBix$'
  read -r w h < <(window_size "$WINDOW")
  [ "$w" -eq "$width" ] && [ "$h" -eq "$height" ] || fail "window is $w x $h, expected $width x $height"
  strip="400x${height}+$(( width / 6 - 4 ))+0"
  for i in $(seq 60); do
    PICTURE=$(shoot "title-${width}x$height")
    [ "$(colour_lines "$PICTURE" "$strip" "$TITLE_COLOUR" 8% | wc -l)" -ge 6 ] && { found=1; break; }
    sleep 0.5
  done
  [ "$found" = 1 ] || fail "no title lines at ${width} x $height (see $PICTURE)"
  # A moment more, so the title level has surely been loaded and placed.
  sleep 1.5
  PICTURE=$(shoot "title-${width}x$height")
  LINES=$(colour_lines "$PICTURE" "$strip" "$TITLE_COLOUR" 8%)
  note "title-coloured lines at ${width} x $height (top bottom pixels):"
  echo "$LINES" | sed 's/^/    /'
  end_with_escape
}

# check_title_block: the six title lines, 18 rows apart, the lowest one last; sets BASE to
# the top of the lowest.
check_title_block() {
  local k
  BASE=$(echo "$LINES" | tail -n 1 | awk '{ print $1 }')
  for k in 0 1 2 3 4 5; do
    [ "$(line_at "$LINES" $(( BASE - k * ROW )) 3)" -ge 100 ] ||
      fail "title line $(( k + 1 )) from the bottom missing at y $(( BASE - k * ROW )) ($1; see $PICTURE)"
  done
}

title_text 800 600
check_title_block "800 x 600"
warning=$(line_at "$LINES" $(( BASE - 10 * ROW )) 3)
expect_at_least "warning pixels at 800 x 600, 10 rows above the lowest title line (y $(( BASE - 10 * ROW )))" \
  "$warning" 400
# Nothing else of that colour between the warning and the title block.
between=$(echo "$LINES" | awk -v a=$(( BASE - 10 * ROW + 8 )) -v b=$(( BASE - 5 * ROW - 8 )) \
  '$1 > a && $1 < b { n += $3 } END { print n + 0 }')
expect_at_most "title-coloured pixels between the warning and the title lines" "$between" 30
note "letters of the lowest title line start at y $BASE (the block moves up with the letterbox)"

title_text 1280 800
check_title_block "1280 x 800"
expect_at_most "title-coloured pixels in the warning row at 1280 x 800 (y $(( BASE - 10 * ROW )))" \
  "$(line_at "$LINES" $(( BASE - 10 * ROW )) 6)" 20
echo "ok"
