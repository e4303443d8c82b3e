#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/lib disable=SC2119
# With a window, a missing tile graphics list shows the data request screen, and the main
# loop goes on running it: L while the list is still missing asks again, L once it is there
# finishes start-up and the title comes; Escape at the request ends orbix with exit code 0
# and nothing of the game data written.
# shellcheck source=lib/session.sh
source "$(dirname "$0")/lib/session.sh" "$@"

start_display
GAME=$(copy_demo)
set_record "$GAME/_DATA/map.txt" TILEFILE 'LATER\\gfxlist.txt'

# wait_request NAME: waits until the request's yellow lines show; fails when orbix ends.
wait_request() {
  local shot found
  for _ in $(seq 100); do
    shot=$(shoot "$1")
    found=$(count_colour "$shot" "${WIDTH}x${HEIGHT}+0+0" 255,255,0 2%)
    if [ "$found" -ge 200 ]; then
      note "$1: the request shows ($found yellow pixels)"
      return 0
    fi
    orbix_running || fail "$1: orbix ended instead of showing the request"
    sleep 0.2
  done
  fail "$1: no request screen within 20 s (see $shot)"
}

start_orbix "$GAME"
wait_window '^orBix$'
read -r WIDTH HEIGHT < <(window_size "$WINDOW")
focus_window $(( WIDTH - 8 )) $(( HEIGHT - 8 ))
wait_request "request"
[ ! -e "$READY_FILE" ] || fail "the request screen counted as the game's first frame"

press l
wait_request "asked-again"
[ ! -e "$READY_FILE" ] || fail "L without the list went on with start-up"

mkdir -p "$GAME/LATER"
cp "$GAME/_DATA/gfxlist.txt" "$GAME/LATER/gfxlist.txt"
press l
wait_title
note "L with the list in place: the title shows"
end_with_escape

# Escape at the request: the program ends, as it always has, with nothing kept or written.
GAME=$(copy_demo quit)
set_record "$GAME/_DATA/map.txt" TILEFILE 'NOWHERE\\gfxlist.txt'
cp "$GAME/_DATA/types.txt" "$WORK/types-before.txt"
start_orbix "$GAME"
wait_window '^orBix$'
focus_window $(( WIDTH - 8 )) $(( HEIGHT - 8 ))
wait_request "quit"
end_with_escape
cmp -s "$GAME/_DATA/types.txt" "$WORK/types-before.txt" || fail "the tile type list was rewritten"
echo "ok"
