#!/usr/bin/env bash
# F1 in sector 1 shows the controls and holds the world as Pause does: the hills beside the
# panel stand still while it is open, the panel says how to go back, and once F1 closes it
# the world moves again.
source "$(dirname "$0")/lib/session.sh" "$@"

PANEL=0,0,150
panel_pixels() {
  count_colour "$1" "400x200+$(( WIDTH / 2 - 200 ))+$(( HEIGHT / 2 - 100 ))" "$PANEL" 3%
}
panel_open() { [ "$(panel_pixels "$(shoot "$1")")" -ge 40000 ]; }
panel_closed() { [ "$(panel_pixels "$(shoot "$1")")" -le 2000 ]; }

start_game
wait_title
start_level_one
read -r BANNER_N BANNER_COLOUR < <(common_colours "$GAME/GFX/banner_intro.png" 1)
banner_gone() {
  [ "$(count_colour "$(shoot "$1")" "640x170+$BANNER_X+$BANNER_Y" "$BANNER_COLOUR" 2%)" -lt $(( BANNER_N / 2 )) ]
}
wait_for 60 banner_gone banner || true
press F1
wait_for 10 panel_open help-open || fail "F1 in sector 1 showed no help (see $SHOTS/help-open.ppm)"
held1=$(shoot held-1)
# The world must have had time to move, had the help not held it.
let_run 8
held2=$(shoot held-2)
# The hills at the bottom left, beside the panel, scroll while the world runs.
LEFT="200x200+0+$(( HEIGHT - 300 ))"
CHANGED=$(count_changed "$held1" "$held2" "$LEFT" 2%)
expect_at_most "pixels changed beside the open help in a second" "$CHANGED" 50
# The panel's last line, in the title colour: how to go back.
GO_ON=$(count_colour "$held2" "${WIDTH}x$(( HEIGHT / 2 ))+0+$(( HEIGHT / 2 ))" "$TITLE_COLOUR" 6%)
expect_at_least "title-coloured pixels of the help's way back" "$GO_ON" 100
press F1
wait_for 10 panel_closed help-closed || fail "F1 did not close the help (see $SHOTS/help-closed.ppm)"
moving1=$(shoot moving-1)
moved() { moving2=$(shoot moving-2); MOVED=$(count_changed "$moving1" "$moving2" "$LEFT" 2%); [ "$MOVED" -ge 200 ]; }
wait_for 30 moved || true
expect_at_least "pixels changed since the help was closed" "$MOVED" 200
end_with_escape
