#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/lib disable=SC2015,SC2119
# The shipped game in a window: orbix opens a window of the configured size (1280 x 800)
# with the configured title, and Escape ends the program with exit code 0, in the game and
# in the editor.
# shellcheck source=lib/session.sh
source "$(dirname "$0")/lib/session.sh" "$@"

start_display
game=$(copy_demo)
start_orbix "$game"
wait_window '^orBix$'

read -r width height < <(window_size "$WINDOW")
note "window $WINDOW: ${width} x ${height}"
[ "$width" -eq 1280 ] && [ "$height" -eq 800 ] || fail "window is ${width} x ${height}, expected 1280 x 800"

# Still running after two seconds' work: the main loop holds the window open.
let_run 16
orbix_running || fail "orbix ended on its own"

end_with_escape

# The same data started in the FREE editor.
editor=$(copy_demo editor)
set_record "$editor/_DATA/map.txt" BUILDMODE 1
start_orbix "$editor"
wait_window '^orBix$'
let_run 8
orbix_running || fail "orbix in the editor ended on its own"
end_with_escape
echo "ok"
