#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/lib disable=SC2015,SC2119
# The whole field on every screen shape: on screens whose shape has no stretch of its own
# (21:9, 1024 x 600, a 2:1 window) sector 1 shows whole, at the design's shape, between
# bars of the data set's border colour; the ship and the ground line are on the screen
# where the design puts them. On a screen of the design's own shape (1280 x 800) the picture
# fills the screen as ever.
# shellcheck source=lib/session.sh
source "$(dirname "$0")/lib/session.sh" "$@"

SHIP_HULL=206,222,230   # the commonest colour of ship.png
BAR=8,1,1               # PackColour(R, 1, 1) with the shipped R of 8
GROUND=41,28,52         # the foreground ground's rock

# field DESKTOP EXPECTED_LEFT EXPECTED_TOP EXPECTED_W EXPECTED_H ARGUMENTS...: orbix on a
# desktop of that size shows sector 1 in the area given (window pixels).
field() {
  local desktop=$1 left=$2 top=$3 fw=$4 fh=$5 name
  shift 5
  name="${desktop}${*// /}"
  name=${name//=/-}
  start_display "$desktop"
  GAME=$(copy_demo "game-$name")
  start_orbix "$GAME" "$@"
  wait_window '^orBix$'
  read -r WIDTH HEIGHT < <(window_size "$WINDOW")
  note "$desktop $*: window $WIDTH x $HEIGHT, field expected at ($left, $top) $fw x $fh"
  focus_window $(( WIDTH - 2 )) $(( HEIGHT - 2 ))
  wait_ready   # the title, whose Space starts sector 1
  press space
  # Sector 1 has begun once the ship shows (the world holds still under the intro banner).
  local shot right=$(( WIDTH - left - fw )) blob x y area scale
  scale=$(( fh * 1000 / 800 ))   # thousandths
  wait_for 60 ship_shown || true

  # The bars, on both sides that are left, and none where the field is.
  if [ "$left" -gt 0 ]; then
    expect_at_least "bar pixels on the left, percent" \
      $(( $(count_colour "$shot" "${left}x${HEIGHT}+0+0" "$BAR" 1%) * 100 / (left * HEIGHT) )) 99
    expect_at_least "bar pixels on the right, percent" \
      $(( $(count_colour "$shot" "${right}x${HEIGHT}+$(( left + fw ))+0" "$BAR" 1%) * 100 / (right * HEIGHT) )) 99
  fi
  if [ "$top" -gt 0 ]; then
    expect_at_least "bar pixels above, percent" \
      $(( $(count_colour "$shot" "${WIDTH}x${top}+0+0" "$BAR" 1%) * 100 / (top * WIDTH) )) 99
  fi
  expect_at_most "bar-coloured pixels in the field's edge columns" \
    $(( $(count_colour "$shot" "4x${fh}+${left}+${top}" "$BAR" 1%) + \
        $(count_colour "$shot" "4x${fh}+$(( left + fw - 4 ))+${top}" "$BAR" 1%) )) $(( fh / 10 ))

  # The ship, undistorted, where the design puts it: its hull centre near (220, 412).
  note "ship hull at ($x, $y), $area pixels"
  expect_at_least "ship hull pixels" "$area" $(( 200 * scale * scale / 1000000 ))
  [ $(( x - left - 220 * scale / 1000 )) -ge -30 ] && [ $(( x - left - 220 * scale / 1000 )) -le 30 ] &&
    [ $(( y - top - 412 * scale / 1000 )) -ge -30 ] && [ $(( y - top - 412 * scale / 1000 )) -le 30 ] ||
    fail "the ship's hull is at ($x, $y), not where the design puts it (see $shot)"

  # The ground: the foreground's rock fills the field's lowest rows (design rows 760 to 800),
  # which a field cut off at the bottom would show as mountains or sky.
  local strip=$(( fh / 20 ))
  expect_at_least "ground pixels in the field's lowest rows, percent" \
    $(( $(count_colour "$shot" "${fw}x${strip}+${left}+$(( top + fh - strip ))" "$GROUND" 8%) * 100 / (fw * strip) )) 90
  end_with_escape
  stop_display
}

# ship_shown: a screenshot taken now (shot) shows the ship's hull (x, y, area) whole and
# where sector 1 starts it (the checks below say what is wrong when it never does).
ship_shown() {
  shot=$(shoot "sector1-$name")
  blob=$(colour_blob "$shot" "${fw}x${fh}+${left}+${top}" "$SHIP_HULL" 3%)
  read -r x y area <<<"${blob:-0 0 0}"
  [ "$area" -ge $(( 200 * scale * scale / 1000000 )) ] &&
    [ $(( x - left - 220 * scale / 1000 )) -ge -30 ] && [ $(( x - left - 220 * scale / 1000 )) -le 30 ] &&
    [ $(( y - top - 412 * scale / 1000 )) -ge -30 ] && [ $(( y - top - 412 * scale / 1000 )) -le 30 ] ||
    { running_or_fail "after Space on the title"; return 1; }
}

case_wide() { field 2560x1080 416 0 1728 1080 --fullscreen; }
case_small() { field 1024x600 32 0 960 600 --fullscreen; }
case_window() { field 1366x768 120 0 960 600 --window=1200x600; }
case_design() { field 1280x800 0 0 1280 800 --fullscreen; }
run_cases wide small window design
