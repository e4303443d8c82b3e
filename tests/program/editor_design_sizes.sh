#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/lib
# What F11 writes does not depend on the window. The planet (picture 320 x 200) placed in
# the editor with its brush as picked is saved "320 200" in a 1280 x 800, a 1000 x 625, a
# 1920 x 1080 and a 640 x 400 window, and after Alt+Enter to the full screen; the save is
# shown on screen (a dark blue notice under the palette) for a few seconds.
# shellcheck source=lib/session.sh
source "$(dirname "$0")/lib/session.sh" "$@"

TYPE=4                 # PLANET: picture 320 x 200
WORLD_FILE=DEV/FDEVWORLD.dll
NOTICE_BLUE=0,0,150    # the background of a notice of something done

# last_records N: the last N records of the world file, one a line: "TYPE X Y W H LAYER".
last_records() {
  tr -d '\r' <"$GAME/$WORLD_FILE" | grep -v ENGINETILEINFOEND | paste -d ' ' - - - - - - - |
    sed 's/^TILE //' | tail -n "$1"
}

# save_and_wait: F11, then waits until the world file has been replaced.
save_and_wait() {
  local before
  before=$(stat -c %Y.%s.%i "$GAME/$WORLD_FILE")
  press F11
  wait_for 60 replaced_since "$before" || fail "F11: $WORLD_FILE not replaced within 60 s"
}
replaced_since() { [ "$(stat -c %Y.%s.%i "$GAME/$WORLD_FILE")" != "$1" ]; }

# notice_shown NAME: the dark blue notice box shows under the palette within 30 s (it stays
# a few seconds of the game's; a loaded machine draws it late).
notice_shown() {
  wait_for 30 notice_seen "$1"
  expect_at_least "notice background pixels under the palette ($1)" "$NOTICE_PIXELS" 1500
}
notice_seen() {
  NOTICE_PIXELS=$(count_colour "$(shoot "$1")" "${WIDTH}x30+0+66" "$NOTICE_BLUE" 3%)
  [ "$NOTICE_PIXELS" -ge 1500 ]
}

# start_in_window WxH: orbix on a fresh copy of the game in a window of that size.
start_in_window() {
  GAME=$(copy_demo "game-$1")
  start_orbix "$GAME" "--window=$1"
  wait_window '^orBix$'
  # The window can show before it takes its size: a loaded machine shows that step.
  wait_for 60 window_is "$1" || fail "the window is ${WIDTH}x$HEIGHT, expected $1"
  focus_window $(( WIDTH - 8 )) $(( HEIGHT - 8 ))
}

window_is() { read -r WIDTH HEIGHT < <(window_size "$WINDOW"); [ "${WIDTH}x$HEIGHT" = "$1" ]; }

# editor_up: F9 until the palette's yellow type numbers show along the top. The title's text
# is not waited for (its rows follow the window's scale); an F9 that came before the game
# ran is simply pressed again.
editor_up() {
  local attempt shot numbers
  for attempt in 1 2 3 4 5 6; do
    press F9
    for _ in $(seq 20); do
      shot=$(shoot editor)
      numbers=$(count_colour "$shot" "${WIDTH}x48+0+0" 255,255,0 5%)
      [ "$numbers" -ge 100 ] && return 0
      sleep 0.25
    done
    orbix_running || fail "orbix ended before the editor opened"
  done
  fail "F9: no palette along the top (see $shot)"
}

# place_planet X Y: picks the planet and places it with its top left at window position
# (X, Y). The editor reads the button once a pass, and on a loaded machine a pass can outlast
# a click: the pick counts once the planet's brush shows at (X, Y) (the screen there differs
# from the screen with the pointer away over at least 3000 pixels at the design width, where
# another type's brush covers a few hundred; both scale with the window), the placement once
# the planet stays there with the pointer away; a click no pass saw is given again.
place_planet() {
  local attempt away
  for attempt in 1 2 3 4 5; do
    click $(( TYPE * 48 + 24 )) 24
    pointer_away
    away=$(shoot "pointer-away-$attempt")
    pointer_at "$1" "$2"
    wait_for 10 differs_at "$away" "$1" "$2" "brush-$attempt" && break
    [ "$attempt" -lt 5 ] || fail "the planet's brush does not show after five picks (see $SHOTS/brush-$attempt.ppm)"
  done
  for attempt in 1 2 3 4 5; do
    click "$1" "$2"
    pointer_away
    wait_for 10 differs_at "$away" "$1" "$2" "placed-$attempt" && return 0
    pointer_at "$1" "$2"
  done
  fail "the planet does not show where it was placed five times (see $SHOTS/placed-5.ppm)"
}
pointer_at() {
  local ox oy
  read -r ox oy < <(window_origin "$WINDOW")
  xdotool mousemove "$(( ox + $1 ))" "$(( oy + $2 ))"
  sleep "$GAP"
}
pointer_away() { pointer_at $(( WIDTH - 8 )) $(( HEIGHT - 8 )); }
# differs_at SHOT X Y NAME: a screenshot taken now differs from SHOT in the planet's region.
differs_at() {
  [ "$(count_changed "$1" "$(shoot "$4")" "320x200+$2+$3" 10%)" -ge $(( 3000 * WIDTH * WIDTH / 1280 / 1280 )) ]
}

# saved_in_window WxH: one planet placed and saved in a window of that size.
saved_in_window() {
  local size=$1 record
  start_display 1920x1200
  start_in_window "$size"
  editor_up
  place_planet $(( WIDTH / 3 )) $(( HEIGHT / 2 ))
  save_and_wait
  record=$(last_records 1)
  note "$size: the placed planet is saved as \"$record\""
  [[ "$record" =~ ^$TYPE\ [0-9]+\ [0-9]+\ 320\ 200\ [0-9]+$ ]] ||
    fail "$size: the planet is saved as \"$record\", expected the size 320 200"
  notice_shown "saved-$size"
  wait_said "^orbix: Saved $WORLD_FILE: [0-9]* objects$" 10
  end_with_escape
  stop_display
}
case_design() { saved_in_window 1280x800; }
case_smaller() { saved_in_window 1000x625; }
case_larger() { saved_in_window 1920x1080; }
case_half() { saved_in_window 640x400; }

# --- Alt+Enter between two placements ---
case_full_screen() {
  local records
  start_display 1920x1200
  start_in_window 1000x625
  editor_up
  place_planet 300 300
  xdotool keydown alt keydown Return
  sleep "$HOLD"
  xdotool keyup Return keyup alt
  wait_for 60 settled_size 1920 1200 || fail "Alt+Enter: no full screen within 60 s"
  focus_window $(( WIDTH - 8 )) $(( HEIGHT - 8 ))
  place_planet 900 700
  save_and_wait
  records=$(last_records 2 | awk '{ print $4, $5 }' | paste -sd ',')
  note "after Alt+Enter the two planets are saved with the sizes $records"
  [ "$records" = "320 200,320 200" ] || fail "after Alt+Enter: sizes $records, expected 320 200 twice"
  end_with_escape
  stop_display
}

run_cases design smaller larger half full_screen
echo "ok"
