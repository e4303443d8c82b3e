# shellcheck shell=bash
# Helpers of the tests that run an installed orbix, sourced after session.sh: headless runs
# with a scratch home.

# tree_sums DIR: one line per file of DIR (path and checksum), sorted, to compare before
# and after a run.
tree_sums() {
  (cd "$1" && find . -type f -print0 | sort -z | xargs -0 md5sum)
}

# run_installed PROGRAM START_DIR COPY [NAME=VALUE...]: starts PROGRAM without arguments in
# START_DIR, headless, with XDG_DATA_HOME unset and the environment assignments given; waits
# until the game has started on the per-user copy COPY (start-up writes COPYRIGHT.txt there
# last) and made its first frame (the ready file), then ends it as a desktop would (SIGTERM)
# and checks that it ended cleanly.
run_installed() {
  local program=$1 start=$2 copy=$3 pid status ready="$WORK/signals/installed-ready"
  shift 3
  mkdir -p "$start" "$WORK/signals"
  chmod 1777 "$WORK/signals"
  rm -f "$copy/COPYRIGHT.txt" "$ready"
  (cd "$start" && exec env -u XDG_DATA_HOME "$@" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
     ORBIX_READY_FILE="$ready" "$program") >"$WORK/orbix.stdout" 2>"$WORK/orbix.stderr" &
  pid=$!
  for _ in $(seq 600); do
    [ -f "$copy/COPYRIGHT.txt" ] && [ -e "$ready" ] && break
    kill -0 "$pid" 2>/dev/null || { wait "$pid"; fail "the installed orbix ended (exit code $?) before it started the game on $copy"; }
    sleep 0.1
  done
  [ -f "$copy/COPYRIGHT.txt" ] || fail "the installed orbix did not start the game on $copy within 60 s"
  [ -e "$ready" ] || fail "the installed orbix made no first frame within 60 s"
  kill -0 "$pid" 2>/dev/null || { wait "$pid"; fail "the installed orbix ended by itself (exit code $?)"; }
  kill -TERM "$pid"
  wait "$pid"
  status=$?
  note "installed orbix started in $start ran the game in $copy; exit code $status after SIGTERM"
  [ "$status" -eq 0 ] || fail "exit code $status after SIGTERM, expected 0"
}
