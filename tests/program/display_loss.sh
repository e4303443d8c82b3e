#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/lib disable=SC2119
# The X server goes away under a running orbix, during start-up and during play, 10 times
# each: orbix always ends within 2 s of its own time (a busy machine's wait for a core not
# counted) of the server's end, with exit code 1 and a line on standard error (exit code 2
# and "cannot open display" when it went before orbix reached it), never hanging, spinning
# or crashing. In the FREE editor with an object
# placed since the last load, the world is kept in DEV\FDEVWORLD.recovered.dll first, as
# Escape keeps it.
# shellcheck source=lib/session.sh
source "$(dirname "$0")/lib/session.sh" "$@"
# shellcheck source=lib/unprivileged.sh
source "$(dirname "$0")/lib/unprivileged.sh"

TYPE=19   # CRYSTAL: picture 48 x 72
RECOVERY=DEV/FDEVWORLD.recovered.dll

GAME=$(copy_demo)
as_designer "$GAME"
title_records=$(grep -c $'^TILE\r$' "$GAME/LEVELS/LEVEL0.dll")

# lose_display WHAT [EARLY]: kills the X server as a crash or a power cut would (no goodbye to
# its clients) and checks how orbix ends. With EARLY the server may have gone before orbix
# reached it: then the display never answered, and orbix cannot start (exit code 2).
lose_display() {
  mark_moment
  kill -KILL "$XVFB_PID"
  wait_exit 60 || fail "$1: orbix still running 60 s after the X server ended (${OWN_SECONDS} s of its own time)"
  wait "$XVFB_PID" 2>/dev/null
  XVFB_PID=
  note "$1: orbix ended ${EXIT_SECONDS} s after the X server (${OWN_SECONDS} s of its own time), exit code $ORBIX_STATUS"
  within_own 2 || fail "$1: orbix ran on for ${OWN_SECONDS} s of its own time after the X server ended"
  if [ -n "${2:-}" ] && [ "$ORBIX_STATUS" -eq 2 ]; then
    grep -q "^orbix: cannot open display $DISPLAY\$" "$WORK/orbix.stderr" ||
      fail "$1: exit code 2 without 'cannot open display $DISPLAY'"
    return 0
  fi
  [ "$ORBIX_STATUS" -eq 1 ] || fail "$1: exit code $ORBIX_STATUS, expected 1"
  grep -q '^orbix: the display went away' "$WORK/orbix.stderr" || fail "$1: nothing said on standard error"
}

# --- during start-up: from before the connection to the first frames ---
case_start_up() {
  local moment
  for moment in 0.02 0.05 0.1 0.15 0.2 0.3 0.45 0.6 0.8 1.2; do
    rm -f "$GAME/$RECOVERY"
    start_display
    ORBIX_PREFIX=("${AS_DESIGNER[@]}")
    start_orbix "$GAME"
    # The moment of the loss, not a wait for anything: a busy machine moves it earlier in
    # start-up, which is still start-up.
    sleep "$moment"
    orbix_running || fail "start-up $moment s: orbix ended before the X server did"
    lose_display "start-up, $moment s" early
    [ ! -e "$GAME/$RECOVERY" ] || fail "start-up $moment s: a recovery file without editor work"
  done
}

# --- in the editor, an object placed and not saved ---
# editor_losses MOMENT...: the display goes away MOMENT seconds after the object is placed.
editor_losses() {
  local moment records
  for moment in "$@"; do
    rm -f "$GAME/$RECOVERY"
    start_display
    # The title is not looked at here: the editor opens once the main loop runs.
    ORBIX_PREFIX=("${AS_DESIGNER[@]}")
    start_orbix "$GAME"
    wait_window '^orBix$'
    read -r WIDTH HEIGHT < <(window_size "$WINDOW")
    focus_window $(( WIDTH - 8 )) $(( HEIGHT - 8 ))
    wait_ready
    open_editor
    place_type $TYPE 400 500
    # The moment of the loss after the placing, not a wait for anything.
    sleep "$moment"
    lose_display "editor, $moment s after placing"
    [ -f "$GAME/$RECOVERY" ] || fail "editor, $moment s: no $RECOVERY"
    records=$(grep -c $'^TILE\r$' "$GAME/$RECOVERY")
    [ "$records" -eq $(( title_records + 1 )) ] ||
      fail "editor, $moment s: $records records recovered, expected $(( title_records + 1 ))"
    tr -d '\r' <"$GAME/$RECOVERY" | tail -n 8 | paste -sd ' ' |
      grep -Eq "^TILE $TYPE 400 500 48 72 [0-9]+ ENGINETILEINFOEND$" ||
      fail "editor, $moment s: the recovered world does not end with the placed crystal"
  done
  note "the placed crystal was recovered each time"
}
case_editor_soon() { editor_losses 0 0.02 0.05 0.1 0.15; }
case_editor_later() { editor_losses 0.2 0.3 0.5 0.7 1.0; }

run_cases start_up editor_soon editor_later
echo "ok"
