#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/lib disable=SC2119
# A player who switches to another window comes back to the same moment: in level 1 the world
# moves while the game's window has the focus, stands still while another window has it, and
# moves again once the game's window has the focus back. Scroll Lock lets the pointer out of
# the window.
# shellcheck source=lib/session.sh
source "$(dirname "$0")/lib/session.sh" "$@"

start_game
wait_title
start_level_one
REGION="${WIDTH}x$(( HEIGHT / 2 ))+0+$(( HEIGHT / 2 ))"

# changes NAME: pixels of the lower half that change over half a second of the game's work.
changes() {
  local a b
  a=$(shoot "$1-a")
  let_run 4
  b=$(shoot "$1-b")
  count_changed "$a" "$b" "$REGION" 2%
}

# The world stands still while the level's banner is up: wait until it moves.
moving=0
for i in $(seq 30); do
  moving=$(changes "play-$i")
  [ "$moving" -gt 1000 ] && break
  orbix_running || fail "orbix ended in level 1"
done
[ "$moving" -gt 1000 ] || fail "the world of level 1 never moved ($moving pixels changed)"
note "in the foreground: $moving pixels changed in half a second"

xmessage -geometry 200x60+0+0 "another window" &
OTHER_PID=$!
OTHER=$(timeout 60 xdotool search --sync --class "^Xmessage$" | head -n 1)
[ -n "$OTHER" ] || fail "no second window to switch to"
xdotool windowfocus "$OTHER"
focused_other() { [ "$(xdotool getwindowfocus)" = "$OTHER" ]; }
wait_for 30 focused_other || fail "the second window did not get the focus"
let_run 2   # the game learns of the focus's loss
held=$(changes background)
note "in the background: $held pixels changed in half a second"
kill "$OTHER_PID" 2>/dev/null
[ "$held" -lt 50 ] || fail "the world went on in the background ($held pixels changed)"

focus_window $(( WIDTH - 8 )) $(( HEIGHT - 8 ))
back=$(changes back)
note "back in the foreground: $back pixels changed in half a second"
[ "$back" -gt 1000 ] || fail "the world did not go on when the window had the focus back"

press Scroll_Lock
orbix_running || fail "orbix ended on Scroll Lock"
press Escape
wait_exit 10 || fail "orbix did not end after Escape"
