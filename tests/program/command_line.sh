#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/lib disable=SC2015,SC2119
# The command line of the real program: a data directory given as an argument, a window of
# a chosen size and the full screen for one run (the settings files stay as they are), and
# the one-line error for a bad argument.
# shellcheck source=lib/session.sh
source "$(dirname "$0")/lib/session.sh" "$@"

start_display 1024x768
GAME=$(copy_demo)
APP_SUM=$(md5sum < "$GAME/_DATA/app.txt")
ELSEWHERE="$WORK/elsewhere"
mkdir -p "$ELSEWHERE"

# A bad argument: one line naming it, the usage, exit code 2, and no window.
"$ORBIX" --window=big "$GAME" >"$WORK/bad.stdout" 2>"$WORK/bad.stderr"
status=$?
note "--window=big: exit code $status; $(head -n 1 "$WORK/bad.stderr")"
[ "$status" -eq 2 ] || fail "exit code $status for a bad argument, expected 2"
grep -q "^orbix: .*'big'" "$WORK/bad.stderr" || fail "no error line naming the bad value"
grep -q "^usage: orbix" "$WORK/bad.stderr" || fail "no usage after the error"
[ -s "$WORK/bad.stdout" ] && fail "a bad argument printed to standard output"

"$ORBIX" "$WORK/no such directory" >"$WORK/bad.stdout" 2>"$WORK/bad.stderr"
status=$?
note "a data directory that does not exist: exit code $status; $(head -n 1 "$WORK/bad.stderr")"
[ "$status" -eq 2 ] || fail "exit code $status for a missing data directory, expected 2"
grep -q "^orbix: cannot enter the data directory" "$WORK/bad.stderr" || fail "no error line for the missing directory"

# DATADIR and --window=WxH, started from another directory.
start_orbix "$ELSEWHERE" --window=800x500 "$GAME"
wait_window '^orBix$'
read -r WIDTH HEIGHT < <(window_size "$WINDOW")
note "--window=800x500 DATADIR: window $WIDTH x $HEIGHT"
[ "$WIDTH" -eq 800 ] && [ "$HEIGHT" -eq 500 ] || fail "window is $WIDTH x $HEIGHT, expected 800 x 500"
focus_window $(( WIDTH - 8 )) $(( HEIGHT - 8 ))
TEXT_ROW=22   # the status font's smallest size: rows of 22
wait_title
note "the title shows in the data directory given on the command line"
# The credits are written beside the frames: they come soon after the first one.
wait_for 60 test -f "$GAME/COPYRIGHT.txt" || fail "no COPYRIGHT.txt in the data directory"
[ -e "$ELSEWHERE/COPYRIGHT.txt" ] && fail "COPYRIGHT.txt written to the directory orbix was started in"
end_with_escape

# --fullscreen: the whole 1024 x 768 screen, although the settings ask for a window.
start_orbix "$GAME" --fullscreen
wait_window '^orBix$'
# The full-screen window may be made again once the display is set up.
wait_for 60 settled_size 1024 768 || fail "full screen is ${WIDTH:-none} x ${HEIGHT:-none}, expected 1024 x 768"
note "--fullscreen: window $WIDTH x $HEIGHT"
focus_window $(( WIDTH - 8 )) $(( HEIGHT - 8 ))
TEXT_ROW=22   # the status font's smallest size: rows of 22
wait_title
end_with_escape

[ "$(md5sum < "$GAME/_DATA/app.txt")" = "$APP_SUM" ] || fail "the application settings file was changed"
note "the application settings file is unchanged"
