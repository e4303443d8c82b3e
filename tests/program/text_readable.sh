#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/lib disable=SC2119
# Readable text on small screens: on the title at 800 x 600 and 1024 x 600 the resolution
# warning's capitals stand at least 12 rows of pixels high, every line of the title and the
# warning stands apart from the next (one band of title-coloured rows each), no line runs off
# the right edge, and the letters are outlined in black, so they read over the orange ridge.
# shellcheck source=lib/session.sh
source "$(dirname "$0")/lib/session.sh" "$@"

start_display 1100x700

# count_dark FILE REGION: prints how many pixels of the region are nearly black.
count_dark() {
  convert "$1" -crop "$2" +repage -alpha off -colorspace gray -threshold 8% -negate \
    -format '%[fx:round(mean*w*h)]' info:
}

# title_lines WIDTH HEIGHT: the game in a window of that size until its title text shows;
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
    [ "$(echo "$BANDS" | grep -c .)" -ge 8 ] && break
    orbix_running || fail "orbix ended on the title"
    sleep 0.5
  done
  note "lines of title-coloured text at $1 x $2 (top bottom pixels):"
  # shellcheck disable=SC2001  # every line indented
  echo "$BANDS" | sed 's/^/    /'
}

# readable WIDTH HEIGHT LINES: the checks on a screen whose title shows LINES lines of text.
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
  dark=$(count_dark "$SHOT" "$(( WIDTH * 8 / 10 ))x1+$(( WIDTH / 10 ))+$(( top - 1 ))")
  expect_at_least "black outline pixels on the row above the warning at $1 x $2" "$dark" 40
  dark=$(count_dark "$SHOT" "$(( WIDTH * 8 / 10 ))x1+$(( WIDTH / 10 ))+$(( top - 4 ))")
  expect_at_most "black pixels of the sky three rows higher" "$dark" 5
  cp "$SHOT" "$SHOTS/readable-${1}x$2.miff"
  end_with_escape
}

# 800 x 600: the warning wraps into two lines and the long title line into two: nine lines.
readable 800 600 9
# 1024 x 600 (a field 960 pixels wide between bars): the warning wraps, the title does not.
readable 1024 600 8
echo "ok"
