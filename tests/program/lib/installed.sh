# Helpers of the tests that run an installed orbix, sourced after session.sh: headless runs
# from a directory of their own, with a scratch home.

# tree_sums DIR: one line per file of DIR (path and checksum), sorted, to compare before
# and after a run.
tree_sums() {
  (cd "$1" && find . -type f -print0 | sort -z | xargs -0 md5sum)
}

# run_installed PROGRAM HOME: starts PROGRAM without arguments in $WORK/elsewhere, headless,
# with HOME set to HOME and XDG_DATA_HOME unset; lets it run for a few seconds, then ends it
# as a desktop would (SIGTERM) and checks that it was still running and ended cleanly.
run_installed() {
  local program=$1 home=$2 pid status
  mkdir -p "$WORK/elsewhere" "$home"
  (cd "$WORK/elsewhere" && exec env -u XDG_DATA_HOME HOME="$home" SDL_VIDEODRIVER=dummy \
     SDL_AUDIODRIVER=dummy "$program") >"$WORK/orbix.stdout" 2>"$WORK/orbix.stderr" &
  pid=$!
  sleep 4
  kill -0 "$pid" 2>/dev/null || { wait "$pid"; fail "the installed orbix ended by itself (exit code $?)"; }
  kill -TERM "$pid"
  wait "$pid"
  status=$?
  note "installed orbix ran from $WORK/elsewhere and ended on SIGTERM with exit code $status"
  [ "$status" -eq 0 ] || fail "exit code $status after SIGTERM, expected 0"
  [ -z "$(ls -A "$WORK/elsewhere")" ] || fail "the installed orbix wrote into the directory it was started in"
}
