#!/usr/bin/env bash
# orbix says why it cannot start when there is no display to show the game on, in one line
# and with exit code 2: none named at all (a text console, ssh without X), or a named one
# that nobody serves. Running without a display stays possible when asked for on purpose.
source "$(dirname "$0")/lib/session.sh" "$@"

GAME=$(copy_demo)

# A display number nobody serves: no socket and no lock of that number.
unserved=99
while [ -e "/tmp/.X11-unix/X$unserved" ] || [ -e "/tmp/.X$unserved-lock" ]; do
  unserved=$(( unserved + 1 ))
done

# CASE | environment changes | the line on standard error
cases=(
  "nothing named|-u DISPLAY -u WAYLAND_DISPLAY|^orbix: no display .*DISPLAY.*WAYLAND_DISPLAY"
  "an X display nobody serves|-u WAYLAND_DISPLAY DISPLAY=:$unserved|^orbix: cannot open display :$unserved\$"
  "a Wayland display nobody serves|-u DISPLAY WAYLAND_DISPLAY=orbix-nowhere|^orbix: cannot open display orbix-nowhere\$"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r what changes said <<<"$entry"
  # shellcheck disable=SC2086
  (cd "$GAME" && exec env -u SDL_VIDEODRIVER $changes XDG_RUNTIME_DIR="$WORK" \
     timeout 60 "$ORBIX") >"$WORK/orbix.stdout" 2>"$WORK/orbix.stderr"
  status=$?
  [ "$status" -ne 124 ] || fail "$what: orbix still running after 60 s"
  [ "$status" -eq 2 ] || fail "$what: exit code $status, expected 2: $(cat "$WORK/orbix.stderr")"
  [ "$(grep -c '^orbix:' "$WORK/orbix.stderr")" -eq 1 ] ||
    fail "$what: not one orbix line: $(cat "$WORK/orbix.stderr")"
  grep -Eq "$said" "$WORK/orbix.stderr" || fail "$what: said $(grep '^orbix:' "$WORK/orbix.stderr")"
  note "$what: exit code 2, $(grep '^orbix:' "$WORK/orbix.stderr")"
done

# On purpose: the dummy driver runs the game with no display at all, to its first frame.
ORBIX_PREFIX=(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy)
start_orbix "$GAME"
wait_ready
kill -TERM "$ORBIX_PID"
wait_exit 10 || fail "the headless game did not end on SIGTERM"
[ "$ORBIX_STATUS" -eq 0 ] || fail "the headless game ended with exit code $ORBIX_STATUS"
note "SDL_VIDEODRIVER=dummy: the game runs without a display"
echo "ok"
