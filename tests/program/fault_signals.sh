#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/lib disable=SC2119
# A fault is a fault, whatever socket the X server listens on: with a server reachable only
# through its abstract socket (no socket file under /tmp/.X11-unix), SIGSEGV, SIGBUS and
# SIGABRT end orbix by that very signal with one line saying so, never as "the display went
# away"; in the FREE editor the unplaced work is first kept in DEV\FDEVWORLD.recovered.dll,
# by a keeper thread the handler wakes and waits for.
# Losing that server is still the display's loss (exit code 1).
# shellcheck source=lib/session.sh
source "$(dirname "$0")/lib/session.sh" "$@"
# shellcheck source=lib/unprivileged.sh
source "$(dirname "$0")/lib/unprivileged.sh"

TYPE=19   # CRYSTAL: picture 48 x 72
RECOVERY=DEV/FDEVWORLD.recovered.dll
XVFB_OPTIONS=(-nolisten unix)

GAME=$(copy_demo)
as_designer "$GAME"

start_display
# A socket file left by a server killed before may lie there; none may answer.
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).connect(sys.argv[1])' \
  "/tmp/.X11-unix/X${DISPLAY#:}" 2>/dev/null &&
  fail "the server listens on a socket file: this test would prove nothing"

# fault SIGNAL NUMBER NAME WHERE: sends the signal to orbix running on the title or in the
# editor with an object placed, and checks how it ended.
fault() {
  local signal=$1 number=$2 name=$3 where=$4
  rm -f "$GAME/$RECOVERY"
  start_as_designer "$GAME"
  if [ "$where" = editor ]; then
    open_editor
    place_type $TYPE 400 500
    let_run 2   # the placing is done before the fault
  fi
  kill "-$signal" "$ORBIX_PID"
  wait_exit 60 || fail "$signal: orbix still running 60 s later"
  [ "$ORBIX_STATUS" -eq $(( 128 + number )) ] ||
    fail "$signal: exit status $ORBIX_STATUS, expected $(( 128 + number )) (ended by the signal)"
  grep -q 'the display went away' "$WORK/orbix.stderr" && fail "$signal: taken for the display's loss"
  [ "$(grep -c "^orbix: crashed on $name" "$WORK/orbix.stderr")" -eq 1 ] ||
    fail "$signal: not one line saying so"
  if [ "$where" = editor ]; then
    [ -f "$GAME/$RECOVERY" ] || fail "$signal: the editor's work was not kept"
    tr -d '\r' <"$GAME/$RECOVERY" | tail -n 8 | paste -sd ' ' |
      grep -Eq "^TILE $TYPE 400 500 48 72 [0-9]+ ENGINETILEINFOEND$" ||
      fail "$signal: the recovered world does not end with the placed crystal"
    # The keeper said where: the handler's wait saw its keeping end, not only its file.
    grep -q "^orbix: the editor's unsaved world is kept in .*FDEVWORLD.recovered.dll\$" "$WORK/orbix.stderr" ||
      fail "$signal: where the work is kept is not said: $(cat "$WORK/orbix.stderr")"
    grep -q "could not be kept in time" "$WORK/orbix.stderr" && fail "$signal: the keeping was cut short"
  else
    [ ! -e "$GAME/$RECOVERY" ] || fail "$signal: a recovery file without editor work"
  fi
  note "$signal on the $where: ended by the signal (status $ORBIX_STATUS) in ${EXIT_SECONDS} s"
}

fault SEGV 11 "a segmentation fault (SIGSEGV)" editor
fault BUS 7 "a bus error (SIGBUS)" title
fault ABRT 6 "an abort (SIGABRT)" title

# The same server going away is the display's loss.
ORBIX_PREFIX=("${AS_DESIGNER[@]}")
start_as_designer "$GAME"
mark_moment
kill -KILL "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null
XVFB_PID=
wait_exit 60 || fail "display lost: orbix still running 60 s after the X server ended"
within_own 5 || fail "display lost: orbix ran on for ${OWN_SECONDS} s of its own time after the X server ended"
[ "$ORBIX_STATUS" -eq 1 ] || fail "display lost: exit status $ORBIX_STATUS, expected 1"
grep -q '^orbix: the display went away' "$WORK/orbix.stderr" || fail "display lost: nothing said"
note "the server's end is still the display's loss"
echo "ok"
