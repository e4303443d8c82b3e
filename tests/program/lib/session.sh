# shellcheck shell=bash source-path=SCRIPTDIR disable=SC2015,SC2034,SC2119,SC2120
# Shared helpers of the whole-program tests, sourced by every tests/program/*.sh that runs
# orbix on a screen: a private X server, the real orbix in a scratch copy of the game data,
# keys and clicks through xdotool, screenshots and pixel measurements through orbix_pixels.
#
# A script does:   source "$(dirname "$0")/lib/session.sh" "$@"
# with the arguments CTest passes: <path-to-orbix> <source-dir> [<case>]. Each script prints
# what it measured. A failing script keeps its scratch directory (data copy, orbix's output,
# screenshots) and names it; KEEP_WORK=1 keeps it after a pass as well.

set -u

ORBIX=$(realpath "$1")
SOURCE_DIR=$(realpath "$2")
# A script whose cases share nothing ends with run_cases (below); CTest runs each case as a
# test of its own, naming it here.
ONLY_CASE=${3:-}
TEST_NAME=$(basename "$0" .sh)${ONLY_CASE:+.$ONLY_CASE}
WORK=$(mktemp -d "/tmp/orbix-$TEST_NAME.XXXXXX")
SHOTS="$WORK/shots"
# The player's settings and data folders of the tester are neither read nor written (the
# editor's work the data set refuses goes to the data folder).
export XDG_CONFIG_HOME="$WORK/config" XDG_DATA_HOME="$WORK/data"
mkdir -p "$SHOTS"
XVFB_PID=
# More options for the X server, say -nolisten unix (set before start_display).
XVFB_OPTIONS=()
ORBIX_PREFIX=()
ORBIX_PID=
ORBIX_STATUS=
WINDOW=
WINDOW_PATTERN=

# How long a key or button stays down, and the pause after it: they pace the input as a
# player's hand does (orbix keeps a key pressed since its last look, so a short press is not
# lost on a busy machine); what a key does is waited for by looking for it (wait_for).
HOLD=0.25
GAP=0.25

unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy

stop_orbix() {
  local i
  if [ -n "$ORBIX_PID" ] && kill -0 "$ORBIX_PID" 2>/dev/null; then
    kill "$ORBIX_PID" 2>/dev/null
    for i in 1 2 3 4 5 6 7 8 9 10; do
      kill -0 "$ORBIX_PID" 2>/dev/null || break
      sleep 0.05
    done
    kill -9 "$ORBIX_PID" 2>/dev/null
  fi
  [ -n "$ORBIX_PID" ] && wait "$ORBIX_PID" 2>/dev/null
  ORBIX_PID=
}

stop_display() {
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
  fi
  XVFB_PID=
}

# On failure the scratch directory (screenshots, orbix's output, the data copy) is kept.
KEEP_WORK=${KEEP_WORK:-0}
cleanup() {
  stop_orbix
  stop_display
  [ -e "$WORK/failed" ] && KEEP_WORK=1
  if [ "$KEEP_WORK" = 1 ]; then
    echo "kept for inspection: $WORK (screenshots in $SHOTS)" >&2
  else
    rm -rf "$WORK"
  fi
}
trap cleanup EXIT
# A TERM from fail in a subshell (below) ends the test as failed; from anyone else, as stopped.
trap 'if [ -e "$WORK/failed" ]; then exit 1; fi; exit 130' INT TERM

# fail MESSAGE: ends the test at once; the message goes to standard error. Inside a command
# substitution or a pipeline, exit would end only that subshell and the test would go on
# failing until its time is up: there the test's own shell is ended too, and the mark left in
# WORK makes it end with exit code 1 and keep its scratch directory.
fail() {
  echo "FAIL ($TEST_NAME): $*" >&2
  if [ -f "$WORK/orbix.stderr" ] && [ -s "$WORK/orbix.stderr" ]; then
    echo "--- orbix standard error:" >&2
    tail -n 40 "$WORK/orbix.stderr" >&2
  fi
  KEEP_WORK=1
  touch "$WORK/failed"
  [ "$BASHPID" = "$$" ] || kill -TERM "$$"
  exit 1
}

note() { echo "$TEST_NAME: $*"; }

# run_cases NAME...: runs the functions case_NAME, or only the one named on the command
# line. tests/CMakeLists.txt reads this line of a script and makes each case a test of its
# own, so that they run side by side: write it on one line, with the names only.
run_cases() {
  local name
  if [ -n "$ONLY_CASE" ]; then
    [[ " $* " == *" $ONLY_CASE "* ]] || fail "no case $ONLY_CASE (the cases are: $*)"
    "case_$ONLY_CASE"
  else
    for name; do "case_$name"; done
  fi
}

# --- X server -------------------------------------------------------------------------

# start_display [WIDTHxHEIGHT]: an Xvfb of its own on a display number picked at random
# among thousands. A server picking the lowest free number, as -displayfd alone does, could
# take the number of a server that a test running beside this one has just ended, and that
# test's orbix, still starting, would go on on this server.
start_display() {
  local size=${1:-1280x1024}
  local attempt number
  for attempt in 1 2 3 4 5; do
    # A server started before in this test wrote its number here too: the check below must
    # not read the old number while the new server has not yet written its own.
    rm -f "$WORK/display"
    number=$(( 100 + RANDOM % 30000 ))
    # The server writes the number once it listens, and ends at once when the number is
    # taken ("server already running").
    Xvfb ":$number" -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset "${XVFB_OPTIONS[@]}" \
      3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    wait_for 60 display_written
    [ -s "$WORK/display" ] && kill -0 "$XVFB_PID" 2>/dev/null && break
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=
    [ "$attempt" -lt 5 ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
  done
  DISPLAY=":$(head -n 1 "$WORK/display" | tr -dc 0-9)"
  export DISPLAY
  wait_for 60 xdpyinfo_answers || fail "display $DISPLAY does not answer"
}
display_written() { [ -s "$WORK/display" ] || ! kill -0 "$XVFB_PID" 2>/dev/null; }
xdpyinfo_answers() { xdpyinfo >/dev/null 2>&1; }

# --- the program ----------------------------------------------------------------------

# shellcheck source=game_data.sh
source "$(dirname "${BASH_SOURCE[0]}")/game_data.sh"

# copy_demo [NAME]: a scratch copy of the shipped game data; prints its directory.
copy_demo() {
  local dir="$WORK/${1:-game}"
  copy_game_data "$SOURCE_DIR" "$dir" || fail "could not copy the game data to $dir"
  echo "$dir"
}

# set_record FILE KEY VALUE: sets the value of a keyed record ("KEY", "{", value, "}" on
# lines of their own, CR LF) in a configuration file of the data copy.
set_record() {
  grep -q "^$2"$'\r'"\$" "$1" || fail "no record $2 in $1"
  sed -i "/^$2\r\$/{n;n;s/.*/$3\r/}" "$1"
}

# start_orbix DIR [ARGUMENTS...]: orbix with DIR as its current directory, on $DISPLAY. When
# the array ORBIX_PREFIX holds a command (say setpriv ...), that command runs it.
# orbix creates READY_FILE once its first frame is made (wait_ready); the folder is open to
# the user 65534 that some tests run orbix as.
READY_FILE="$WORK/signals/ready"
start_orbix() {
  local dir=$1
  shift
  mkdir -p "$WORK/signals"
  chmod 1777 "$WORK/signals"
  rm -f "$READY_FILE"
  (cd "$dir" && exec env ORBIX_READY_FILE="$READY_FILE" "${ORBIX_PREFIX[@]}" "$ORBIX" "$@") \
    >"$WORK/orbix.stdout" 2>"$WORK/orbix.stderr" &
  ORBIX_PID=$!
  ORBIX_STATUS=
}

# wait_ready [SECONDS]: waits until orbix has made its first frame (start-up is over, the
# main loop reads the keys). Fails when orbix ends first.
wait_ready() {
  wait_for "${1:-60}" ready_made || fail "orbix made no first frame within ${1:-60} s"
}
ready_made() { [ -e "$READY_FILE" ] || { running_or_fail "before its first frame"; return 1; }; }

orbix_running() { [ -n "$ORBIX_PID" ] && kill -0 "$ORBIX_PID" 2>/dev/null; }

# running_or_fail WHEN: fails, with orbix's exit code, when it has ended.
running_or_fail() {
  orbix_running && return 0
  if [ -n "$ORBIX_PID" ]; then
    wait "$ORBIX_PID"
    fail "orbix ended with exit code $? $1"
  fi
  fail "orbix is not running $1"
}

# cpu_ticks: the time orbix's main thread, which runs the game's passes, has spent on a core
# so far, in ticks of 10 ms (several passes of the title each), or nothing once it has ended.
cpu_ticks() { awk '{ print int($1 / 10000000) }' "/proc/$ORBIX_PID/schedstat" 2>/dev/null; }

# let_run TICKS [SECONDS]: gives orbix the time to do TICKS clock ticks of its own work (see
# cpu_ticks; 8 are about a second of the title), however slowly a busy machine runs it: where
# a test shows that something does NOT happen, or stays, orbix must have run for a while
# first. Waits at most SECONDS (10) by the clock, for a program that idles.
let_run() {
  local start
  start=$(cpu_ticks)
  [ -n "$start" ] || running_or_fail "before it could run"
  wait_for "${2:-10}" ran_since "$start" "$1" || true
}
ran_since() {
  local now
  now=$(cpu_ticks)
  [ -n "$now" ] || running_or_fail "while it was given time to run"
  [ $(( now - $1 )) -ge "$2" ]
}

# wait_said PATTERN [SECONDS]: waits until a line of orbix's standard error matches the
# extended regular expression PATTERN (a thing done or refused is said once it is over).
wait_said() {
  wait_for "${2:-30}" grep -Eq -- "$1" "$WORK/orbix.stderr" ||
    fail "standard error does not say /$1/ within ${2:-30} s"
}

# A limit on how soon orbix does something (ends after Escape, a signal, the display's loss)
# is a limit on its own time: the time since the moment, less the time its threads, and the X
# server it waits on, have waited since for a core that other work held. The waits are added:
# a thread that waits for another, which waits for a core, is held up by that core too, and
# the end hands its work from thread to thread. On an idle machine that is the clock's time;
# on a busy one the wait is the machine's, not the program's.

# queue_waits: "FILE NANOSECONDS" a line: how long each thread of orbix and the X server have
# waited for a core so far.
queue_waits() {
  local file waited rest
  for file in /proc/"$ORBIX_PID"/task/*/schedstat ${XVFB_PID:+/proc/$XVFB_PID/schedstat}; do
    { read -r rest waited rest <"$file"; } 2>/dev/null && echo "$file $waited"
  done
}

# mark_moment: the moment a wait_exit to come is measured from (default: its call).
MARK_NS=
declare -A MARK_WAITS=() SEEN_WAITS=()
mark_moment() {
  local file waited
  MARK_NS=$(date +%s%N)
  MARK_WAITS=()
  SEEN_WAITS=()
  while read -r file waited; do MARK_WAITS[$file]=$waited; done < <(queue_waits)
}
# look_at_waits: sets MACHINE_WAIT to their waits for a core since the mark, added, in
# nanoseconds (a thread that has ended counts with what it had waited).
look_at_waits() {
  local file waited
  while read -r file waited; do SEEN_WAITS[$file]=$waited; done < <(queue_waits)
  MACHINE_WAIT=0
  for file in "${!SEEN_WAITS[@]}"; do
    MACHINE_WAIT=$(( MACHINE_WAIT + SEEN_WAITS[$file] - ${MARK_WAITS[$file]:-0} ))
  done
}

# wait_exit SECONDS: waits for orbix to end; sets ORBIX_STATUS, EXIT_SECONDS (by the clock,
# from the moment marked or the call) and OWN_SECONDS: its own time (above) from then to the
# last look that found it running. Returns 1 when it is still running after SECONDS.
wait_exit() {
  local limit=$1 now
  [ -n "$MARK_NS" ] || mark_moment
  OWN_SECONDS=0.00
  while orbix_running; do
    now=$(date +%s%N)
    look_at_waits
    # Only a look that found orbix running after it counts: its threads' waits were read.
    orbix_running || break
    OWN_SECONDS=$(awk -v n=$(( (now - MARK_NS - MACHINE_WAIT) / 1000000 )) \
                  'BEGIN { printf "%.2f", (n < 0 ? 0 : n) / 1000 }')
    if [ $(( (now - MARK_NS) / 1000000 )) -ge $(( limit * 1000 )) ]; then
      MARK_NS=
      return 1
    fi
    sleep 0.05
  done
  now=$(date +%s%N)
  EXIT_SECONDS=$(awk -v n=$(( (now - MARK_NS) / 1000000 )) 'BEGIN { printf "%.2f", n / 1000 }')
  MARK_NS=
  wait "$ORBIX_PID"
  ORBIX_STATUS=$?
  ORBIX_PID=
  return 0
}

# within_own SECONDS: orbix ended (wait_exit) within SECONDS of its own time.
within_own() { awk -v s="$OWN_SECONDS" -v l="$1" 'BEGIN { exit !(s <= l) }'; }

# find_window PATTERN: the id of a shown top-level window whose title matches the extended
# regular expression PATTERN, or nothing. (xwininfo rather than xdotool: SDL names its
# message boxes with a UTF-8 WM_NAME that xdotool's search does not read.) Under a window
# manager each window sits inside a frame of its own, not on the root: a test that starts
# one sets WINDOW_SEARCH=-tree so the whole tree is searched.
WINDOW_SEARCH=-children
find_window() {
  local id
  for id in $(xwininfo -root "$WINDOW_SEARCH" 2>/dev/null |
              awk -v p="$1" 'match($0, /^ +0x[0-9a-f]+ "/) {
                               id = $1; name = substr($0, RSTART + RLENGTH)
                               sub(/": .*$/, "", name)
                               if (name ~ p) print id }'); do
    if xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
      echo "$id"
      return 0
    fi
  done
}

# wait_window PATTERN [SECONDS]: waits for such a window (generously: start-up loads every
# picture) and sets WINDOW. Fails when orbix ends first.
wait_window() {
  WINDOW_PATTERN=$1
  wait_for "${2:-60}" window_shown "$1" || fail "no window titled /$1/ within ${2:-60} s"
}
window_shown() {
  WINDOW=$(find_window "$1")
  [ -n "$WINDOW" ] || { running_or_fail "before a window titled /$1/ appeared"; return 1; }
}

# window_size ID: prints "WIDTH HEIGHT" of the window's inside.
window_size() {
  xwininfo -id "$1" | awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w, h }'
}

# window_origin ID: prints "X Y", the window's top left corner on the screen.
# expect_window_size W H: reads WINDOW's size into WIDTH and HEIGHT; fails unless it is W x H.
expect_window_size() {
  read -r WIDTH HEIGHT < <(window_size "$WINDOW")
  [ "$WIDTH" -eq "$1" ] && [ "$HEIGHT" -eq "$2" ] || fail "window is $WIDTH x $HEIGHT, expected $1 x $2"
}

window_origin() {
  xwininfo -id "$1" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 } END { print x, y }'
}

# --- input ----------------------------------------------------------------------------
# Events go through the XTEST extension to the window that has the focus; the pointer is
# parked inside the window too, since the X server without a window manager sends keys to
# the window under the pointer.

# focus_window [X Y]: pointer to window position (X, Y) (default its centre), focus on it.
focus_window() {
  local w h ox oy
  read -r w h < <(window_size "$WINDOW")
  read -r ox oy < <(window_origin "$WINDOW")
  xdotool mousemove "$(( ox + ${1:-$(( w / 2 ))} - 1 ))" "$(( oy + ${2:-$(( h / 2 ))} - 1 ))"
  xdotool windowfocus "$WINDOW" 2>/dev/null
  sleep "$GAP"
  # A second, small move once the window has the pointer: the program learns the pointer's
  # position from motion inside its window.
  xdotool mousemove "$(( ox + ${1:-$(( w / 2 ))} ))" "$(( oy + ${2:-$(( h / 2 ))} ))"
  sleep "$GAP"
}

# press KEY [SECONDS]: holds KEY (an X key name: space, Escape, Right, F9 ...) and lets go.
press() {
  xdotool keydown "$1"
  sleep "${2:-$HOLD}"
  xdotool keyup "$1"
  sleep "$GAP"
}

# hold KEY TICKS: holds KEY while orbix does TICKS ticks of its own work (let_run), where how
# far the key takes something (the ship) matters: held by the clock, a busy machine's orbix
# makes too few passes meanwhile. Then orbix does some passes with the key up, so that it has
# seen the release before what comes next.
hold() {
  xdotool keydown "$1"
  let_run "$2"
  xdotool keyup "$1"
  let_run 2 5
}

# tap KEY: a press as brief as a hand's, for the menus (a key held long repeats there). The
# 0.2 s is the press itself, not a wait for orbix: nothing is to be seen while a key is down.
# One xdotool times it (starting another on a loaded machine can take longer than the repeat
# delay); then orbix does some passes of its own: two taps between the same two passes of a
# busy orbix would count as one (a row of a menu skipped).
tap() { xdotool keydown "$1" sleep 0.2 keyup "$1"; let_run 2 5; }

# click X Y: moves the pointer to window position (X, Y) and clicks the left button. The
# editor reads the button's state once a pass, so the button stays down, and then up, until
# orbix has had the time for a few passes (at most 5 s each, for a program that idles).
click() {
  local ox oy
  read -r ox oy < <(window_origin "$WINDOW")
  xdotool mousemove "$(( ox + $1 ))" "$(( oy + $2 ))"
  sleep "$GAP"
  xdotool mousedown 1
  sleep "$HOLD"
  let_run 2 5
  xdotool mouseup 1
  sleep "$GAP"
  let_run 2 5
}

# point X Y: moves the pointer to window position (X, Y).
point() {
  local ox oy
  read -r ox oy < <(window_origin "$WINDOW")
  xdotool mousemove "$(( ox + $1 ))" "$(( oy + $2 ))"
  sleep "$GAP"
}

# park: the pointer to the window's bottom right corner, where what is drawn at the pointer
# (the editor's brush) is out of the way of what is compared.
park() { point $(( WIDTH - 8 )) $(( HEIGHT - 8 )); }

# alt_enter W H: Alt+Enter, then waits for the game's window to be W x H and to stay so (the
# window manager may size it more than once while the display settles); sets WINDOW,
# WIDTH and HEIGHT and focuses it with the pointer in its bottom right corner, away from the ship.
alt_enter() {
  local w h
  read -r w h < <(window_size "$WINDOW")
  focus_window $(( w - 8 )) $(( h - 8 ))
  xdotool key alt+Return
  wait_for 60 settled_size "$1" "$2" ||
    fail "after Alt+Enter the window is ${WIDTH:-none} x ${HEIGHT:-none}, expected $1 x $2"
  note "after Alt+Enter: window $WIDTH x $HEIGHT"
  focus_window $(( WIDTH - 8 )) $(( HEIGHT - 8 ))
}
# settled_size W H: the game's window is W x H, and still is after orbix has run a second's
# work more (each switch of the display may make the window anew); sets WINDOW, WIDTH and
# HEIGHT.
settled_size() { game_window_is "$1" "$2" && let_run 8 && game_window_is "$1" "$2"; }
game_window_is() {
  running_or_fail "while its window was looked for"
  WINDOW=$(find_window '^orBix$')
  [ -n "$WINDOW" ] || { WIDTH='' HEIGHT=''; return 1; }
  read -r WIDTH HEIGHT < <(window_size "$WINDOW")
  [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ]
}

# written_since FILE STAMP: FILE's modification time and size differ from STAMP (stat's
# %Y.%s) and it holds its end marker: a whole world file was written.
written_since() {
  [ "$(stat -c %Y.%s "$1")" != "$2" ] && tail -c 40 "$1" | grep -q ENGINETILEINFOEND
}

# --- screenshots and pixels -----------------------------------------------------------
# orbix_pixels (tests/program/pixels), which the test build makes beside the tests and names
# in ORBIX_PIXELS, takes the screenshots and measures them: one short process a measurement.
# Its measurements keep the meaning they had when ImageMagick made them (fuzz distances,
# regions cut to the picture, rounding); the game's own pictures (PNG, BMP, TGA) are read
# through the readers orbix uses.
PIXELS=${ORBIX_PIXELS:-$(dirname "$ORBIX")/tests/orbix_pixels}
[ -x "$PIXELS" ] || fail "no orbix_pixels at $PIXELS (build the tests)"

# pixels COMMAND ARGUMENTS...: orbix_pixels; fails the test when it cannot measure (a
# picture missing or unreadable, a region written wrong).
pixels() { "$PIXELS" "$@" || fail "orbix_pixels $* failed"; }

# shoot NAME [ID]: a picture of window ID (default WINDOW) in $SHOTS; prints its path. The
# pictures are binary PPM, written at once (a PNG of a detailed frame takes a second to
# compress) and opened by any viewer.
shoot() {
  SHOT_FILE="$SHOTS/$1.ppm" SHOT_ID=${2:-$WINDOW}
  wait_for 120 shot_taken "${2:-}" || fail "no screenshot of window ${2:-$WINDOW} within 120 s"
  echo "$SHOT_FILE"
}
# shot_taken [ID]: takes the picture. A window being moved or made anew (the display set up
# again) cannot be taken for a moment: the shot fails (a server that does not answer ends it
# after a minute), and the game's window is looked up by its title again.
shot_taken() {
  "$PIXELS" shoot "$SHOT_ID" "$SHOT_FILE" 2>/dev/null && return 0
  [ -z "$1" ] && [ -n "$WINDOW_PATTERN" ] && SHOT_ID=$(find_window "$WINDOW_PATTERN")
  return 1
}

# A region is WIDTHxHEIGHT+X+Y in window pixels; the part outside the picture is left out.
# A colour matches R,G,B within FUZZ percent when the root mean square of its channels'
# differences is at most FUZZ percent of 255.

# mean_colour FILE REGION: prints "R G B", the region's mean colour (0 to 255).
mean_colour() { pixels mean "$1" "$2"; }

# count_colour FILE REGION R,G,B FUZZ%: prints how many pixels of the region lie within
# FUZZ percent of the colour.
count_colour() { pixels count "$1" "$2" "$3" "$4"; }

# count_light FILE REGION: prints how many pixels of the region are lighter than mid-grey
# (their grey by Rec. 709 weights).
count_light() { pixels light "$1" "$2"; }

# count_dark FILE REGION LEVEL%: prints how many pixels of the region have a grey of at most
# LEVEL percent.
count_dark() { pixels dark "$1" "$2" "$3"; }

# colour_columns FILE REGION R,G,B FUZZ%: prints how many columns of the region hold a pixel
# of that colour.
colour_columns() { pixels columns "$1" "$2" "$3" "$4"; }

# colour_lines FILE REGION R,G,B FUZZ%: finds lines of text in that colour within the region:
# bands of rows that hold at least 3 such pixels each. Prints one band a line, top to
# bottom: "TOP BOTTOM PIXELS" (rows in window pixels).
colour_lines() { pixels lines "$1" "$2" "$3" "$4"; }

# line_at LINES Y TOLERANCE: the pixel count of the line (from colour_lines) whose top is
# within TOLERANCE rows of Y, or 0.
line_at() {
  echo "$1" | awk -v y="$2" -v t="$3" '
    $1 >= y - t && $1 <= y + t && $3 > n { n = $3 } END { print n + 0 }'
}

# common_colours PICTURE N: the N commonest colours of a game picture other than white
# (white is the transparent colour of the game's pictures), one a line: "COUNT R,G,B".
common_colours() { pixels common "$1" "$2"; }

# picture_size PICTURE: prints "WIDTH HEIGHT" of a game picture.
picture_size() { pixels size "$1"; }

# picture_shown SCREEN X Y PICTURE: how much of game picture PICTURE (a file of the data
# copy) is visible at window position (X, Y), drawn at its own size: the five commonest
# colours of the picture (common_colours) are counted within 2% in that region of SCREEN.
# Prints the percentage of the picture's own count of those colours that was found (100 when
# fully visible).
picture_shown() { pixels shown "$1" "$2" "$3" "$4"; }

# count_changed A B REGION FUZZ%: prints how many pixels of the region differ between
# pictures A and B: those where a channel differs by FUZZ percent of 255 or more.
count_changed() { pixels changed "$1" "$2" "$3" "$4"; }

# colour_blob FILE REGION R,G,B FUZZ%: the largest patch of pixels of that colour within the
# region (pixels touching at a side or a corner); prints "X Y AREA" (its centre in window
# pixels), or nothing.
colour_blob() { pixels blob "$1" "$2" "$3" "$4"; }

# region_digest FILE REGION: a checksum of the region's pixels, to tell whether it changed.
region_digest() { pixels sum "$1" "$2"; }

# wait_for SECONDS COMMAND...: runs COMMAND (in this shell: it may set variables, and fail)
# until it succeeds; returns 1 when it has not within SECONDS by the clock, however long each
# look takes. A loaded machine draws late: the tests look again rather than once after a
# fixed time, and give generous bounds.
wait_for() {
  local end=$(( EPOCHSECONDS + $1 ))
  shift
  until "$@"; do
    [ "$EPOCHSECONDS" -lt "$end" ] || return 1
    sleep 0.2
  done
}

# expect_at_least WHAT VALUE MIN / expect_at_most WHAT VALUE MAX: a measured number.
expect_at_least() {
  note "$1: $2 (at least $3)"
  [ "$2" -ge "$3" ] || fail "$1 is $2, expected at least $3"
}
expect_at_most() {
  note "$1: $2 (at most $3)"
  [ "$2" -le "$3" ] || fail "$1 is $2, expected at most $3"
}

# --- common steps ---------------------------------------------------------------------

TITLE_COLOUR=255,200,0
TEXT_ROW=22   # rows of screen text are a line of the status font apart: 22 up to 1280 x 800

# title_block SCREEN WIDTH HEIGHT: finds the title's six lines of text in the title colour,
# one text row apart, in a 400-pixel strip from their left edge (1/6 of the width): the
# lowest block of title-coloured lines (lines less than half a row apart count as one block)
# that spans five rows and a line's height.
# Sets TITLE_LINES (every line found in the strip: "TOP BOTTOM PIXELS") and TITLE_TOP (the
# top of the letters of the block's first line); returns 1 when there is no such block.
title_block() {
  TITLE_LINES=$(colour_lines "$1" "400x$3+$(( $2 / 6 - 4 ))+0" "$TITLE_COLOUR" 8%)
  TITLE_TOP=$(echo "$TITLE_LINES" | awk -v row="$TEXT_ROW" '
    function close_block() {
      if (open && bottom - top >= 5 * row + row / 4 && bottom - top <= 6 * row + 40 && sum >= 6 * 50) found = top
    }
    NF == 3 {
      if (open && $1 - bottom <= row / 2 + 2) { bottom = $2; sum += $3 }
      else { close_block(); open = 1; top = $1; bottom = $2; sum = $3 }
    }
    END { close_block(); if (found != "") print found }')
  [ -n "$TITLE_TOP" ]
}

# start_game [DIR]: a private X server and orbix in DIR (default: a fresh copy of the game
# data, left in GAME); waits for the game's window and puts the focus on it, with the
# pointer parked in the bottom right corner, away from what the tests look at.
start_game() {
  start_display
  GAME=${1:-$(copy_demo)}
  start_orbix "$GAME"
  wait_window '^orBix$'
  read -r WIDTH HEIGHT < <(window_size "$WINDOW")
  focus_window $(( WIDTH - 8 )) $(( HEIGHT - 8 ))
}

# wait_title: waits until the title level shows its text; leaves the screenshot in
# TITLE_SHOT (a moment later: the text must stay).
wait_title() {
  wait_ready
  wait_for 90 title_seen || fail "no title text within 90 s (see $TITLE_SHOT)"
  let_run 2
  title_seen || fail "the title text came and went (see $TITLE_SHOT)"
}
# title_seen: a screenshot taken now (TITLE_SHOT) shows the title's text.
title_seen() {
  TITLE_SHOT=$(shoot title)
  title_block "$TITLE_SHOT" "$WIDTH" "$HEIGHT" || { running_or_fail "on the title"; return 1; }
}

# start_level_one: Space on the title starts level 1; waits until its intro banner shows
# ("SECTOR 1": banner_intro.png at (320, 300) in design pixels). The check is quick, since
# the world stands still only while the banner is up. Leaves the screenshot in LEVEL_SHOT.
BANNER_X=320
BANNER_Y=300
start_level_one() {
  read -r BANNER_N BANNER_COLOUR < <(common_colours "$GAME/GFX/banner_intro.png" 1)
  press space
  wait_for 60 banner_shown || fail "Space on the title: no level 1 banner within 60 s (see $LEVEL_SHOT)"
  note "level 1 banner shown ($BANNER_FOUND pixels of its commonest colour, $BANNER_N in the picture)"
}
# banner_shown: a screenshot taken now (LEVEL_SHOT) shows the intro banner (BANNER_FOUND of
# its commonest colour's pixels).
banner_shown() {
  LEVEL_SHOT=$(shoot level1)
  BANNER_FOUND=$(count_colour "$LEVEL_SHOT" "640x170+$BANNER_X+$BANNER_Y" "$BANNER_COLOUR" 2%)
  [ "$BANNER_FOUND" -ge $(( BANNER_N / 2 )) ] || { running_or_fail "after Space on the title"; return 1; }
}

# end_with_escape: Escape in the window ends orbix with exit code 0 within a few seconds of
# its own time of the key going down (the loop ends on the first pass that sees the key held;
# the end may write files, which a machine busy with other work's disk slows).
end_with_escape() {
  focus_window
  mark_moment
  xdotool keydown Escape
  sleep "$HOLD"
  xdotool keyup Escape
  wait_exit 60 || fail "orbix still running 60 s after Escape"
  note "orbix ended ${EXIT_SECONDS} s after Escape went down (${OWN_SECONDS} s of its own time), exit code $ORBIX_STATUS"
  [ "$ORBIX_STATUS" -eq 0 ] || fail "exit code $ORBIX_STATUS after Escape, expected 0"
  within_own 5 || fail "Escape took ${OWN_SECONDS} s of orbix's own time to end it"
}

# open_editor: F9 in the game; waits until the palette's yellow type numbers show along the
# top (the palette items are 48 pixels, GUIOBJECTSIZE of the shipped data).
open_editor() {
  press F9
  wait_for 60 palette_shown || fail "F9: no palette along the top within 60 s (see $SHOTS/editor.ppm)"
}
palette_shown() {
  [ "$(count_colour "$(shoot editor)" "${WIDTH}x48+0+0" 255,255,0 5%)" -ge 100 ] ||
    { running_or_fail "after F9"; return 1; }
}

# place_type TYPE X Y: in the editor, picks palette item TYPE (the palette starts at type 0,
# x 0) and places one object of it with its top left at window position (X, Y).
place_type() {
  click $(( $1 * 48 + 24 )) 24
  click "$2" "$3"
}

# save_placed_world FILE LEVEL_RECORDS TYPE PICTURE X Y: presses F11 in the editor and checks
# what it wrote to FILE (in GAME): the level's LEVEL_RECORDS records and, last, the one object
# of TYPE placed at (X, Y) at the size of its PICTURE (in GFX), every line ending with CR LF. Sets SAVED_RECORDS and
# SAVED_LAST (the last record on one line).
save_placed_world() {
  local before width height
  before=$(stat -c %Y.%s "$GAME/$1")
  press F11
  wait_for 60 written_since "$GAME/$1" "$before" || fail "F11 did not write $1 within 60 s"
  read -r width height < <(picture_size "$GAME/GFX/$4")
  SAVED_RECORDS=$(grep -c $'^TILE\r$' "$GAME/$1")
  SAVED_LAST=$(tr -d '\r' <"$GAME/$1" | tail -n 8 | paste -sd ' ')
  note "$1: $SAVED_RECORDS records, ends with: $SAVED_LAST"
  [ "$SAVED_RECORDS" -eq $(( $2 + 1 )) ] ||
    fail "$SAVED_RECORDS records saved, expected the $2 of the level and the placed one"
  [ "$SAVED_LAST" = "TILE $3 $5 $6 $width $height 1 ENGINETILEINFOEND" ] ||
    fail "the saved world does not end with the placed object: expected \"TILE $3 $5 $6 $width $height 1 ENGINETILEINFOEND\""
  # Written as bytes: a file opened in Windows' text mode would turn each CR LF into CR CR LF.
  [ "$(grep -c $'\r$' "$GAME/$1")" -eq $(( SAVED_RECORDS * 7 + 1 )) ] ||
    fail "not every line of the saved world ends with CR LF"
}
