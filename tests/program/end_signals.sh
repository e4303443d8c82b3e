#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/lib disable=SC2119
# SIGTERM (a desktop or service manager), SIGINT (Ctrl+C) and SIGHUP (the terminal or the
# login closing), and SIGQUIT, SIGUSR1 and SIGUSR2 as well, end orbix as Escape does: exit code 0 within 2 s of its own time, and in the FREE editor
# with an object placed since the last load the world kept in DEV\FDEVWORLD.recovered.dll.
# During start-up they end it too, at several moments, rather than killing it or being
# lost. A signal orbix was started with ignored (nohup) stays ignored.
# shellcheck source=lib/session.sh
source "$(dirname "$0")/lib/session.sh" "$@"
# shellcheck source=lib/unprivileged.sh
source "$(dirname "$0")/lib/unprivileged.sh"

TYPE=19   # CRYSTAL: picture 48 x 72
RECOVERY=DEV/FDEVWORLD.recovered.dll

GAME=$(copy_demo)
as_designer "$GAME"
title_records=$(grep -c $'^TILE\r$' "$GAME/LEVELS/LEVEL0.dll")
# A shell starts background jobs with SIGINT and SIGQUIT ignored; a terminal's job has them
# as the default.
# shellcheck disable=SC2054  # env's own list of signals, one argument
DESIGNER=(env --default-signal=INT,QUIT "${AS_DESIGNER[@]}")

# ends_cleanly WHAT: orbix has been sent a signal; it ends within 2 s with exit code 0.
ends_cleanly() {
  wait_exit 60 || fail "$1: orbix still running 60 s after the signal"
  note "$1: orbix ended ${EXIT_SECONDS} s after the signal (${OWN_SECONDS} s of its own time), exit code $ORBIX_STATUS"
  within_own 2 || fail "$1: orbix ran on for ${OWN_SECONDS} s of its own time after the signal"
  [ "$ORBIX_STATUS" -eq 0 ] || fail "$1: exit code $ORBIX_STATUS, expected 0"
}

start_display

# --- in the editor, an object placed and not saved ---
case_editor() {
  local signal records
  for signal in TERM INT HUP QUIT USR1 USR2; do
    rm -f "$GAME/$RECOVERY" "$GAME/$RECOVERY.bak"
    AS_DESIGNER_SAVED=("${AS_DESIGNER[@]}")
    AS_DESIGNER=("${DESIGNER[@]}")
    start_as_designer "$GAME"
    AS_DESIGNER=("${AS_DESIGNER_SAVED[@]}")
    open_editor
    place_type $TYPE 400 500
    mark_moment
    kill -"$signal" "$ORBIX_PID"
    ends_cleanly "SIG$signal in the editor"
    [ -f "$GAME/$RECOVERY" ] || fail "SIG$signal: no $RECOVERY"
    records=$(grep -c $'^TILE\r$' "$GAME/$RECOVERY")
    [ "$records" -eq $(( title_records + 1 )) ] ||
      fail "SIG$signal: $records records recovered, expected $(( title_records + 1 ))"
    grep -q "kept in .*FDEVWORLD.recovered.dll" "$WORK/orbix.stderr" || fail "SIG$signal: no notice"
  done
}

# wait_catching: waits until orbix (not yet the shell or env that start it) catches SIGTERM
# (bit 15 of SigCgt in its status), that
# is until it runs its own code: before, loading the program, a signal has its default
# action as in any program.
wait_catching() {
  wait_for 30 catching_term || fail "orbix does not catch SIGTERM 30 s after its start"
}
catching_term() {
  local mask
  mask=$(awk '/^Name:/ { name = $2 } /^SigCgt:/ { if (name ~ /^orbix/) print $2 }' \
         "/proc/$ORBIX_PID/status" 2>/dev/null)
  [ -n "$mask" ] && (( 0x$mask & (1 << 14) ))
}

# --- during start-up, from the moment the handlers are in place ---
case_start_up() {
  local signal moment
  for signal in TERM INT HUP; do
    for moment in 0 0.05 0.2 0.5 1.0; do
      ORBIX_PREFIX=("${DESIGNER[@]}")
      start_orbix "$GAME"
      wait_catching
      # The moment of the signal, not a wait for anything.
      sleep "$moment"
      orbix_running || fail "orbix ended before SIG$signal at $moment s"
      mark_moment
      kill -"$signal" "$ORBIX_PID"
      ends_cleanly "SIG$signal $moment s into start-up"
    done
  done
}

# --- nohup: SIGHUP ignored from the start stays ignored ---
case_nohup() {
  ORBIX_PREFIX=(nohup "${AS_DESIGNER[@]}")
  start_orbix "$GAME"
  wait_window '^orBix$'
  kill -HUP "$ORBIX_PID"
  # A second's work of the title, in which it must not end.
  let_run 8
  orbix_running || fail "orbix started under nohup ended on SIGHUP"
  mark_moment
  kill -TERM "$ORBIX_PID"
  ends_cleanly "SIGTERM under nohup"
}

run_cases editor start_up nohup
echo "ok"
