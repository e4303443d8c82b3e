#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/lib
# The title text fits the screen: at 1024 x 640, 1280 x 800 and 1920 x 1080 the six title
# lines stand apart (rows are a line of the status font apart, its outline included, so no
# line's letters reach into the next) and none runs into the screen's last column.
# shellcheck source=lib/session.sh
source "$(dirname "$0")/lib/session.sh" "$@"

start_display 2000x1200

# title_fits WIDTH HEIGHT ROW: the title in a window of that size, whose text rows are ROW
# pixels apart.
title_fits() {
  local game bands right
  TEXT_ROW=$3
  game=$(copy_demo "game-${1}x$2")
  start_orbix "$game" "--window=${1}x$2"
  wait_window '^orBix$'
  expect_window_size "$1" "$2"
  focus_window $(( WIDTH - 8 )) $(( HEIGHT - 8 ))
  wait_title
  cp "$TITLE_SHOT" "$SHOTS/title-${1}x$2.ppm"
  # Every line of the block on its own: a band of title-coloured rows with a gap to the next.
  bands=$(colour_lines "$TITLE_SHOT" "${WIDTH}x$(( 7 * TEXT_ROW + 8 ))+0+$(( TITLE_TOP - 4 ))" "$TITLE_COLOUR" 8% |
    awk '$3 >= 100')
  note "title lines at $1 x $2 (top bottom pixels):"
  # shellcheck disable=SC2001  # every line indented
  echo "$bands" | sed 's/^/    /'
  [ "$(echo "$bands" | wc -l)" -eq 6 ] || fail "at $1 x $2 the title's six lines are not apart: $(echo "$bands" | tr '\n' ';')"
  right=$(count_colour "$TITLE_SHOT" "1x$(( 7 * TEXT_ROW ))+$(( WIDTH - 1 ))+$TITLE_TOP" "$TITLE_COLOUR" 8%)
  expect_at_most "title-coloured pixels in the last column at $1 x $2" "$right" 0
  end_with_escape
}

title_fits 1024 640 22
title_fits 1280 800 22
title_fits 1920 1080 30
echo "ok"
