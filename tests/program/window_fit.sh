#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/lib disable=SC2015,SC2119
# A window that fits the desktop: on a 1366 x 768 screen the shipped game's 1280 x 800
# window opens at 1228 x 768 (its 16:10 shape, as high as the screen) inside the screen,
# and so does --window=4000x3000, which says so on standard error. A size that fits opens as
# asked, without a word. On a 3840 x 2160 desktop the first window is twice the design size,
# 2560 x 1600, the largest whole multiple that fits; a size asked for is kept there.
# shellcheck source=lib/session.sh
source "$(dirname "$0")/lib/session.sh" "$@"

start_display 1366x768
game=$(copy_demo)

# opens ARGUMENTS... EXPECTED_W EXPECTED_H: orbix with the arguments opens a window of that
# size lying wholly on the screen.
opens() {
  local expected_h=${*: -1} expected_w=${*: -2:1} width height x y
  start_orbix "$game" "${@:1:$#-2}"
  wait_window '^orBix$'
  read -r width height < <(window_size "$WINDOW")
  read -r x y < <(window_origin "$WINDOW")
  note "orbix ${*:1:$#-2}: window ${width} x ${height} at ($x, $y)"
  [ "$width" -eq "$expected_w" ] && [ "$height" -eq "$expected_h" ] ||
    fail "window ${width} x ${height}, expected ${expected_w} x ${expected_h}"
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $(( x + width )) -le 1366 ] && [ $(( y + height )) -le 768 ] ||
    fail "the window does not lie within the 1366 x 768 screen"
  # The title text is all there, down to its last line.
  read -r WIDTH HEIGHT < <(window_size "$WINDOW")
  TEXT_ROW=22   # the status font's smallest size on windows up to 1280 x 800: rows of 22
  wait_title
  end_with_escape
}

opens 1228 768
grep -q 'does not fit' "$WORK/orbix.stderr" && fail "the settings' own size was reported as changed"

opens --window=4000x3000 1228 768
grep -q '^orbix: a 4000 x 3000 window does not fit the desktop (1366 x 768 usable); it opens at 1228 x 768$' \
  "$WORK/orbix.stderr" || fail "no line on standard error about the changed size"
note "$(grep 'does not fit' "$WORK/orbix.stderr")"

opens --window=1152x720 1152 720
grep -q 'does not fit' "$WORK/orbix.stderr" && fail "a size that fits was reported as changed"

stop_display
start_display 3840x2160
# large_window ARGUMENTS... W H: orbix with the arguments opens a window of W x H, on the screen.
large_window() {
  local expected_h=${*: -1} expected_w=${*: -2:1} width height x y
  start_orbix "$game" "${@:1:$#-2}"
  wait_window '^orBix$'
  read -r width height < <(window_size "$WINDOW")
  read -r x y < <(window_origin "$WINDOW")
  note "on 3840 x 2160, orbix ${*:1:$#-2}: window ${width} x ${height} at ($x, $y)"
  [ "$width" -eq "$expected_w" ] && [ "$height" -eq "$expected_h" ] ||
    fail "window ${width} x ${height} on 3840 x 2160, expected ${expected_w} x ${expected_h}"
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $(( x + width )) -le 3840 ] && [ $(( y + height )) -le 2160 ] ||
    fail "the window does not lie within the 3840 x 2160 screen"
  read -r WIDTH HEIGHT < <(window_size "$WINDOW")
  focus_window $(( WIDTH - 8 )) $(( HEIGHT - 8 ))
  wait_ready
  end_with_escape
}
large_window 2560 1600
large_window --window=1280x800 1280 800
echo "ok"
