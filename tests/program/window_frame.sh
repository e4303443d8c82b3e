#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/lib disable=SC2015,SC2119
# The window under a window manager (openbox) on a 1366 x 768 desktop: its whole frame, title
# bar included, lies on the screen, centred; the screen follows the window when it is resized;
# a place and size the player gives it survive Alt+Enter there and back and a new start
# (through orbix.conf); a remembered place off every display is not used.
# shellcheck source=lib/session.sh
source "$(dirname "$0")/lib/session.sh" "$@"

start_display 1366x768
openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
OPENBOX_PID=$!
trap 'kill "$OPENBOX_PID" 2>/dev/null; cleanup' EXIT
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for 60 wm_running || fail "openbox did not start"
WINDOW_SEARCH=-tree
GAME=$(copy_demo)
CONF="$XDG_CONFIG_HOME/orbix/orbix.conf"

# frame_of ID: prints "LEFT TOP RIGHT BOTTOM" of the window's frame on the screen (the
# inside and what the window manager puts around it).
frame_of() {
  local x y w h l r t b
  read -r x y < <(window_origin "$1")
  read -r w h < <(window_size "$1")
  read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  echo "$(( x - l )) $(( y - t )) $(( x + w + r )) $(( y + h + b ))"
}

# on_screen WHAT: the whole frame of WINDOW lies on the 1366 x 768 screen, with a title bar.
on_screen() {
  local left top right bottom extents
  extents=$(xprop -id "$WINDOW" _NET_FRAME_EXTENTS)
  echo "$extents" | grep -q '= [0-9]*, [0-9]*, [1-9]' || fail "no title bar around the window ($extents)"
  read -r left top right bottom < <(frame_of "$WINDOW")
  note "$1: frame ($left, $top) to ($right, $bottom), inside $(window_size "$WINDOW") at $(window_origin "$WINDOW")"
  [ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ "$right" -le 1366 ] && [ "$bottom" -le 768 ] ||
    fail "$1: the frame ($left, $top) to ($right, $bottom) is not all on the 1366 x 768 screen"
}

# place_is WHAT X Y W H: the window's inside is W x H at (X, Y).
place_is() {
  local place
  place="$(window_origin "$WINDOW") $(window_size "$WINDOW")"
  [ "$place" = "$2 $3 $4 $5" ] || fail "$1: the window is at $place (x y w h), expected $2 $3 $4 $5"
  note "$1: at $2, $3, $4 x $5 as it was left"
}

# --- first start: centred, the whole frame on the screen
start_orbix "$GAME"
wait_window '^orBix$'
wait_ready
let_run 8   # the window manager and orbix settle the window's place
on_screen "first start"
read -r left top right bottom < <(frame_of "$WINDOW")
[ $(( left - (1366 - right) )) -ge -1 ] && [ $(( left - (1366 - right) )) -le 1 ] ||
  fail "the window is not centred: $left pixels on its left, $(( 1366 - right )) on its right"
read -r WIDTH HEIGHT < <(window_size "$WINDOW")
shoot first root >/dev/null   # the desktop with its frames, for whoever looks at a failure
BEFORE=$(shoot before-resize)

# --- resized: the world is laid out again for the new size, as it is after Alt+Enter. The
# picture looks like the one before, scaled, and not like its top-left corner cut out.
xdotool windowsize "$WINDOW" 800 450
resized() { [ "$(window_size "$WINDOW")" = "800 450" ]; }
wait_for 30 resized
[ "$(window_size "$WINDOW")" = "800 450" ] || fail "the window could not be resized: $(window_size "$WINDOW")"
let_run 8   # a second's work, in which orbix lays the world out for the new size
AFTER=$(shoot after-resize)
# The top of the title (the name, the buttons) stands still while rocks fly below it; it is
# compared coarsely, so that a cloud's drift does not count.
coarse_top() { convert "$1" -crop 800x180+0+0 +repage -resize '80x18!' "$2"; }
convert "$BEFORE" -resize '800x450!' "$SHOTS/scaled.miff"
convert "$BEFORE" -crop 800x450+0+0 +repage "$SHOTS/cut.miff"
coarse_top "$SHOTS/scaled.miff" "$SHOTS/scaled-top.miff"
coarse_top "$SHOTS/cut.miff" "$SHOTS/cut-top.miff"
coarse_top "$AFTER" "$SHOTS/after-top.miff"
# compare prints the difference on standard error, and exits with 1 when there is one.
scaled=$(compare -metric RMSE "$SHOTS/scaled-top.miff" "$SHOTS/after-top.miff" null: 2>&1 | sed 's/ .*//')
cut=$(compare -metric RMSE "$SHOTS/cut-top.miff" "$SHOTS/after-top.miff" null: 2>&1 | sed 's/ .*//')
note "after the resize the picture differs from the one before by $scaled scaled, $cut cut out"
[[ "$scaled" =~ ^[0-9.]+$ && "$cut" =~ ^[0-9.]+$ ]] || fail "no comparison of the pictures: $scaled, $cut"
awk -v s="$scaled" -v c="$cut" 'BEGIN { exit !(s * 3 < c) }' ||
  fail "the picture was not laid out again for the new size (see $AFTER)"

# --- a place of the player's own, kept across Alt+Enter there and back
moved_away() { [ "$(window_origin "$WINDOW")" != "$1" ]; }
origin=$(window_origin "$WINDOW")
xdotool windowmove "$WINDOW" 300 200
wait_for 30 moved_away "$origin" || fail "the window could not be moved"
let_run 8   # orbix learns its new place
on_screen "moved"
read -r X Y < <(window_origin "$WINDOW")
alt_enter 1366 768
alt_enter 800 450
on_screen "after Alt+Enter twice"
place_is "after Alt+Enter twice" "$X" "$Y" 800 450
shoot back root >/dev/null
end_with_escape
for key in "window_left = $X" "window_top = $Y" "window_width = 800" "window_height = 450" "fullscreen = false"; do
  grep -qx "$key" "$CONF" || fail "orbix.conf does not hold '$key': $(cat "$CONF")"
done

# --- and across a new start
start_orbix "$GAME"
wait_window '^orBix$'
wait_ready
let_run 8   # the window manager and orbix settle the window's place
on_screen "restarted"
place_is "restarted" "$X" "$Y" 800 450
end_with_escape

# --- a place on no display (one since taken away) is not used: centred again
sed -i 's/^window_left = .*/window_left = 5000/' "$CONF"
start_orbix "$GAME"
wait_window '^orBix$'
wait_ready
let_run 8   # the window manager and orbix settle the window's place
on_screen "remembered place off the screen"
read -r left top right bottom < <(frame_of "$WINDOW")
[ $(( left - (1366 - right) )) -ge -1 ] && [ $(( left - (1366 - right) )) -le 1 ] ||
  fail "a place off the screen was not replaced by the centre: frame from $left to $right"
end_with_escape
echo "ok"
