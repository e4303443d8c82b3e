#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/lib disable=SC2119
# A disk that stops answering holds up neither the game nor its end. A small library loaded
# into orbix (ORBIX_STALL_SHIM, built by the tests) makes every write to the chosen folder
# wait until the test lets it:
# - editor: F11 with the DEV folder stalled; the game goes on drawing (an object placed after
#   it shows) and running, and SIGTERM, SIGINT or SIGHUP then ends it within two seconds of its
#   own time with exit code 0, the world kept in the player's data folder since its own place
#   does not answer.
# - settings: Alt+Enter with the player's settings folder stalled; the window still goes
#   full screen and back, and Escape ends orbix within two seconds of its own time.
# - record: --record into a file whose disk stalls after its first few writes; the game goes
#   on drawing and running, and SIGTERM ends it within two seconds of its own time with one line
#   naming the file and why the recording stopped (exit code 1, a recording that broke off),
#   the editor's work kept; the file holds the passes written before the stall, and plays.
# shellcheck source=lib/session.sh
source "$(dirname "$0")/lib/session.sh" "$@"

SHIM=${ORBIX_STALL_SHIM:-}
[ -f "$SHIM" ] || fail "no stall library: ORBIX_STALL_SHIM is '${SHIM}'"
TYPE=19   # CRYSTAL: picture 48 x 72
SEEN="$WORK/stall-seen"
ELSEWHERE="$XDG_DATA_HOME/orbix-recovered/FDEVWORLD.recovered.dll"

# start_stalled FOLDER [ARGUMENT...]: the game in GAME, on the display started, with every
# write under FOLDER stalled (after the first STALL_AFTER ones); waits for its window and its
# first frame.
start_stalled() {
  # A shell starts background jobs with SIGINT ignored; a terminal's job has it as the default.
  ORBIX_PREFIX=(env --default-signal=INT LD_PRELOAD="$SHIM" ORBIX_STALL_PATH="$1"
                ORBIX_STALL_SEEN="$SEEN" ORBIX_STALL_RELEASE="$WORK/stall-release"
                ORBIX_STALL_AFTER="${STALL_AFTER:-0}")
  start_orbix "$GAME" "${@:2}"
  wait_window '^orBix$'
  read -r WIDTH HEIGHT < <(window_size "$WINDOW")
  focus_window $(( WIDTH - 8 )) $(( HEIGHT - 8 ))
  wait_ready
}

# running_on WHAT: orbix's main thread (which runs the passes) keeps working: 8 ticks of its
# own time, about a second of frames.
running_on() {
  local start
  start=$(cpu_ticks)
  [ -n "$start" ] || running_or_fail "$1"
  wait_for 60 ran_since "$start" 8 || fail "no frames $1: the main thread does not run"
}

# area_sum X Y: a digest of the 48 x 72 pixels at (X, Y) of a screenshot taken now.
area_sum() { region_digest "$(shoot "area-$1-$2")" "48x72+$1+$2"; }
area_changed() { [ "$(area_sum "$1" "$2")" != "$3" ]; }

# ends_soon WHAT: orbix has been asked to end; it does so with exit code 0 within two seconds
# of its own time. It gives a hanging write 0.6 s by the clock, asleep, which its own time
# counts; what a busy machine adds beyond the waits for a core (the X server's answers, memory)
# took the rest past one second at a load of 15 to 30. Two seconds still tell an end that
# waits on the disk from one that does not.
OWN_END_LIMIT=2
ends_soon() {
  wait_exit 60 || fail "$1: orbix still running 60 s later"
  note "$1: ended ${EXIT_SECONDS} s later (${OWN_SECONDS} s of its own time), exit code $ORBIX_STATUS"
  within_own "$OWN_END_LIMIT" || fail "$1: orbix took ${OWN_SECONDS} s of its own time to end"
  [ "$ORBIX_STATUS" -eq 0 ] || fail "$1: exit code $ORBIX_STATUS, expected 0"
}

# editor_case SIGNAL: F11 hangs, the game goes on, and SIGNAL ends it with the work kept.
editor_case() {
  local before records title_records sum
  GAME=$(copy_demo "game-$1")
  GAME=$(realpath "$GAME")
  rm -rf "$SEEN" "$XDG_DATA_HOME/orbix-recovered"
  title_records=$(grep -c $'^TILE\r$' "$GAME/LEVELS/LEVEL0.dll")
  before=$(md5sum <"$GAME/DEV/FDEVWORLD.dll")
  start_stalled "$GAME/DEV/"
  open_editor
  place_type $TYPE 400 500
  press F11
  wait_for 60 test -f "$SEEN" || fail "F11 did not reach the disk within 60 s"
  running_on "while F11's write hangs"
  sum=$(area_sum 700 500)
  place_type $TYPE 700 500
  wait_for 60 area_changed 700 500 "$sum" || fail "an object placed while F11's write hangs is not drawn"
  mark_moment
  kill -"$1" "$ORBIX_PID"
  ends_soon "SIG$1 while F11's write hangs"
  [ -f "$ELSEWHERE" ] || fail "SIG$1: the unsaved world is not kept in $ELSEWHERE: $(cat "$WORK/orbix.stderr")"
  records=$(grep -c $'^TILE\r$' "$ELSEWHERE")
  [ "$records" -eq $(( title_records + 2 )) ] ||
    fail "SIG$1: $records records kept, expected $(( title_records + 2 ))"
  grep -q "^orbix: the editor's unsaved world is kept in $ELSEWHERE\$" "$WORK/orbix.stderr" ||
    fail "SIG$1: the place the world is kept in is not named: $(cat "$WORK/orbix.stderr")"
  grep -q "could not be written to .*FDEVWORLD.recovered.dll" "$WORK/orbix.stderr" ||
    fail "SIG$1: the recovery file's own place is not said to have failed"
  [ "$(md5sum <"$GAME/DEV/FDEVWORLD.dll")" = "$before" ] ||
    fail "SIG$1: the world file changed although its write never ended"
}

case_editor() {
  local signal
  start_display
  for signal in TERM INT HUP; do editor_case "$signal"; done
}

case_settings() {
  GAME=$(copy_demo)
  mkdir -p "$XDG_CONFIG_HOME/orbix"
  start_display 1600x1000
  start_stalled "$(realpath "$XDG_CONFIG_HOME")/orbix/"
  alt_enter 1600 1000
  wait_for 60 test -f "$SEEN" || fail "Alt+Enter did not reach the settings file within 60 s"
  running_on "while the settings write hangs"
  alt_enter 1280 800
  running_on "after a second settings change behind the first"
  focus_window
  mark_moment
  press Escape
  ends_soon "Escape while the settings write hangs"
  grep -q "did not answer in time" "$WORK/orbix.stderr" ||
    fail "the end does not say it left a write behind: $(cat "$WORK/orbix.stderr")"
}

case_record() {
  local record verify status
  GAME=$(copy_demo)
  verify=$(copy_demo verify)
  mkdir -p "$WORK/records"
  record="$(realpath "$WORK/records")/game.orbixreplay"
  start_display
  # The header and the first 70 or so passes reach the file, with the check of the world
  # after the 60th; then its disk stops answering.
  STALL_AFTER=75 start_stalled "$(realpath "$WORK/records")/" --record "$record"
  wait_for 60 test -f "$SEEN" || fail "the recording did not reach its file within 60 s"
  running_on "while the recording's write hangs"
  open_editor
  place_type $TYPE 400 500
  running_on "with the editor open while the recording's write hangs"
  mark_moment
  kill -TERM "$ORBIX_PID"
  wait_exit 60 || fail "SIGTERM while recording: orbix still running 60 s later"
  note "SIGTERM while recording: ended ${EXIT_SECONDS} s later (${OWN_SECONDS} s of its own time)"
  within_own "$OWN_END_LIMIT" || fail "SIGTERM while recording: orbix took ${OWN_SECONDS} s of its own time to end"
  [ "$ORBIX_STATUS" -eq 1 ] || fail "exit code $ORBIX_STATUS, expected 1 (the recording broke off)"
  [ "$(grep -Ec "^orbix: recording to '$record' stopped after pass [0-9]+: the file did not take" \
       "$WORK/orbix.stderr")" -eq 1 ] || fail "the stop is not said once: $(cat "$WORK/orbix.stderr")"
  [ -f "$GAME/DEV/FDEVWORLD.recovered.dll" ] ||
    fail "the editor's work is not kept: $(cat "$WORK/orbix.stderr")"
  # What reached the file is a replay that plays as recorded, up to where it was cut.
  status=0
  (cd "$verify" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$ORBIX" --replay "$record" --verify) \
    >"$WORK/verify.out" 2>&1 || status=$?
  note "the cut recording plays: exit code $status, $(tr '\n' ' ' <"$WORK/verify.out")"
  [ "$status" -eq 0 ] || fail "the recording left does not play as recorded: $(cat "$WORK/verify.out")"
}

run_cases editor settings record
