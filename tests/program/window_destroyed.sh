#!/usr/bin/env bash
# Another client destroys orbix's window (XDestroyWindow by its id) while the game runs, and
# while the FREE editor holds an object placed since the last load: orbix ends within 2 s
# with exit code 1 and one line of its own on standard error (never Xlib's BadWindow text),
# the editor's world kept in DEV\FDEVWORLD.recovered.dll first.
source "$(dirname "$0")/lib/session.sh" "$@"
source "$(dirname "$0")/lib/unprivileged.sh"

TYPE=19   # CRYSTAL: picture 48 x 72
RECOVERY=DEV/FDEVWORLD.recovered.dll

GAME=$(copy_demo)
as_designer "$GAME"
title_records=$(grep -c $'^TILE\r$' "$GAME/LEVELS/LEVEL0.dll")

# A client of its own that destroys a window by id, as any other program on the display may.
cat >"$WORK/destroy_window.c" <<'C'
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
int main(int argc, char** argv) {
  Display* display = XOpenDisplay(NULL);
  if (!display || argc != 2) return 2;
  XDestroyWindow(display, (Window)strtoul(argv[1], NULL, 0));
  XSync(display, False);
  XCloseDisplay(display);
  return 0;
}
C
cc -o "$WORK/destroy_window" "$WORK/destroy_window.c" -lX11 || fail "the window destroyer does not build"

# destroy_window WHAT: destroys WINDOW and checks how orbix ends.
destroy_window() {
  "$WORK/destroy_window" "$WINDOW" || fail "$1: the window could not be destroyed"
  wait_exit 2 || fail "$1: orbix still running 2 s after its window was destroyed"
  note "$1: orbix ended ${EXIT_SECONDS} s after its window was destroyed, exit code $ORBIX_STATUS"
  [ "$ORBIX_STATUS" -eq 1 ] || fail "$1: exit code $ORBIX_STATUS, expected 1"
  grep -q "^orbix: the game's window was destroyed by another program" "$WORK/orbix.stderr" ||
    fail "$1: not said: $(cat "$WORK/orbix.stderr")"
  ! grep -q "BadWindow\|X Error" "$WORK/orbix.stderr" || fail "$1: Xlib's own text: $(cat "$WORK/orbix.stderr")"
}

start_display

case_game() {
  rm -f "$GAME/$RECOVERY"
  start_as_designer "$GAME"
  destroy_window "in the game"
  [ ! -e "$GAME/$RECOVERY" ] || fail "in the game: a recovery file without editor work"
}

case_editor() {
  local records
  rm -f "$GAME/$RECOVERY"
  start_as_designer "$GAME"
  open_editor
  place_type $TYPE 400 500
  destroy_window "in the editor"
  [ -f "$GAME/$RECOVERY" ] || fail "in the editor: no $RECOVERY"
  records=$(grep -c $'^TILE\r$' "$GAME/$RECOVERY")
  [ "$records" -eq $(( title_records + 1 )) ] ||
    fail "in the editor: $records records recovered, expected $(( title_records + 1 ))"
  grep -q "kept in .*FDEVWORLD.recovered.dll" "$WORK/orbix.stderr" || fail "in the editor: no notice"
}

run_cases game editor
echo "ok"
