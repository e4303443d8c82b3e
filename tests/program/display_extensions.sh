#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/lib disable=SC2119
# The X extensions SDL asks for may be missing or refuse a request; the game runs and draws
# all the same, and ends with Escape as always:
# - no_shm: a server without MIT-SHM (frames go over the connection).
# - no_glx: a server without GLX (the renderer probe finds no GL; frames go through the
#   window's surface).
# - shm_refused: a server with MIT-SHM that cannot reach orbix's shared memory (orbix in IPC
#   namespace of its own, as a client on another machine would be): the attach is refused
#   (BadAccess), which SDL answers by drawing without shared memory. orbix then holds no
#   shared memory segment, and says nothing of a refused request, which it did not have to
#   handle.
# - glx_refused: orbix asks for indirect GLX (LIBGL_ALWAYS_INDIRECT), which the server
#   refuses (Xvfb allows no indirect contexts): the context request fails with an X error,
#   which orbix says in one line, and the renderer probe finds no GL.
# shellcheck source=lib/session.sh
source "$(dirname "$0")/lib/session.sh" "$@"

# runs_and_draws WHAT: the title shows its text, and Escape ends orbix.
runs_and_draws() {
  wait_title
  note "$1: the title is drawn (see $TITLE_SHOT)"
  end_with_escape
  ! grep -q "the display went away\|window was destroyed" "$WORK/orbix.stderr" ||
    fail "$1: taken as the display's loss: $(cat "$WORK/orbix.stderr")"
}

case_no_shm() {
  XVFB_OPTIONS=(-extension MIT-SHM)
  start_game
  runs_and_draws "without MIT-SHM"
}

case_no_glx() {
  XVFB_OPTIONS=(-extension GLX)
  start_game
  runs_and_draws "without GLX"
}

# shm_segments: how many System V shared memory segments orbix has attached.
shm_segments() { grep -c 'SYSV' "/proc/$ORBIX_PID/maps" 2>/dev/null; }

case_shm_refused() {
  unshare --ipc true 2>/dev/null || fail "unshare --ipc is refused here (it needs root)"
  ORBIX_PREFIX=(unshare --ipc)
  start_game
  wait_title
  [ "$(shm_segments)" -eq 0 ] || fail "orbix holds shared memory the server cannot have attached"
  note "with the attach refused: $(shm_segments) shared memory segments"
  runs_and_draws "with MIT-SHM refused"
  ! grep -q "refused a request" "$WORK/orbix.stderr" ||
    note "said: $(grep "refused a request" "$WORK/orbix.stderr")"
}

case_glx_refused() {
  ORBIX_PREFIX=(env LIBGL_ALWAYS_INDIRECT=1)
  start_game
  runs_and_draws "with GLX contexts refused"
  note "said: $(grep "refused a request" "$WORK/orbix.stderr")"
  [ "$(grep -c "refused a request" "$WORK/orbix.stderr")" -le 1 ] ||
    fail "the refusal is said more than once: $(cat "$WORK/orbix.stderr")"
}

run_cases no_shm no_glx shm_refused glx_refused
