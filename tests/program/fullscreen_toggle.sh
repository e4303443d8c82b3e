#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/lib disable=SC2119
# Alt+Enter while playing: the 1280 x 800 window becomes the full screen at the desktop's
# size (1600 x 1000 here) and back again; sector 1 goes on through both switches, the
# window is the same X window all along (window managers keep its place, workspace and
# tiling) and comes back where it was, and the settings files of the data set are not
# changed.
# shellcheck source=lib/session.sh
source "$(dirname "$0")/lib/session.sh" "$@"

start_display 1600x1000
GAME=$(copy_demo)
APP_SUM=$(md5sum < "$GAME/_DATA/app.txt")
start_orbix "$GAME"
wait_window '^orBix$'
read -r WIDTH HEIGHT < <(window_size "$WINDOW")
note "window $WIDTH x $HEIGHT"
focus_window $(( WIDTH - 8 )) $(( HEIGHT - 8 ))
wait_title
start_level_one

# still_playing NAME: the game runs on in sector 1: the frame keeps changing over a second's
# work of the game (the clouds move while the banner holds the world), the title's text is
# not shown, and the world fills the screen down to its bottom (it was carried over to the
# new size).
still_playing() {
  local a b changed lit
  a=$(shoot "$1-a")
  let_run 8
  b=$(shoot "$1-b")
  changed=$(count_changed "$a" "$b" "${WIDTH}x${HEIGHT}+0+0" 5%)
  expect_at_least "pixels changed within a second ($1)" "$changed" 200
  title_block "$b" "$WIDTH" "$HEIGHT" && fail "the title shows again after Alt+Enter (see $b)"
  lit=$(count_light "$b" "${WIDTH}x$(( HEIGHT / 4 ))+0+$(( HEIGHT * 3 / 4 ))")
  expect_at_least "light pixels in the bottom quarter ($1)" "$lit" $(( WIDTH * HEIGHT / 400 ))
}

FIRST_WINDOW=$WINDOW
FIRST_ORIGIN=$(window_origin "$WINDOW")
alt_enter 1600 1000
[ "$WINDOW" = "$FIRST_WINDOW" ] || fail "the full screen is another window ($WINDOW, the window was $FIRST_WINDOW)"
still_playing fullscreen
alt_enter 1280 800
[ "$WINDOW" = "$FIRST_WINDOW" ] || fail "back from the full screen, another window ($WINDOW, was $FIRST_WINDOW)"
[ "$(window_origin "$WINDOW")" = "$FIRST_ORIGIN" ] ||
  fail "the window came back at $(window_origin "$WINDOW"), it was at $FIRST_ORIGIN"
note "one window $WINDOW through both switches, back at $FIRST_ORIGIN"
still_playing window
end_with_escape
[ "$(md5sum < "$GAME/_DATA/app.txt")" = "$APP_SUM" ] || fail "the application settings file was changed"
