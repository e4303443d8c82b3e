#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/lib disable=SC2015,SC2119
# The player's settings file: its window size wins over the data set's, a line it does not
# know is reported with file and line and the rest is used; Alt+Enter and M are remembered
# in it without losing a comment or a key it does not know; the command line wins over it.
# shellcheck source=lib/session.sh
source "$(dirname "$0")/lib/session.sh" "$@"

CONF="$XDG_CONFIG_HOME/orbix/orbix.conf"
mkdir -p "$(dirname "$CONF")"
printf '%s\n' '# my orbix' 'fullscreen = false' 'window_width = 1024' 'window_height = 640' \
  'zoom = 2' 'music_volume = 30' >"$CONF"

start_display 1600x1000
GAME=$(copy_demo)
APP_SUM=$(md5sum < "$GAME/_DATA/app.txt")
start_orbix "$GAME"
wait_window '^orBix$'
read -r WIDTH HEIGHT < <(window_size "$WINDOW")
note "window $WIDTH x $HEIGHT with the settings' 1024 x 640"
[ "$WIDTH" -eq 1024 ] && [ "$HEIGHT" -eq 640 ] || fail "window $WIDTH x $HEIGHT, expected the settings' 1024 x 640"
grep -qF "$CONF:5: unknown setting 'zoom'" "$WORK/orbix.stderr" || fail "the unknown key was not reported with file and line"
focus_window $(( WIDTH - 8 )) $(( HEIGHT - 8 ))
wait_ready   # the keys below go to the running game

# M mutes: remembered at once.
press m
wait_for 60 grep -q '^mute = true$' "$CONF" || fail "M did not record mute = true: $(cat "$CONF")"
press m
wait_for 60 grep -q '^mute = false$' "$CONF" || fail "the second M did not record mute = false: $(cat "$CONF")"

# Alt+Enter: the full screen, remembered in place of the line that said otherwise.
xdotool key alt+Return
wait_for 60 grep -q '^fullscreen = true$' "$CONF"
expected=$(printf '%s\n' '# my orbix' 'fullscreen = true' 'window_width = 1024' 'window_height = 640' \
  'zoom = 2' 'music_volume = 30' 'mute = false')
[ "$(cat "$CONF")" = "$expected" ] || fail "the settings file after M, M, Alt+Enter: $(cat "$CONF")"
[ "$(md5sum < "$GAME/_DATA/app.txt")" = "$APP_SUM" ] || fail "the data set's app.txt changed"
note "M and Alt+Enter recorded; comment and unknown key kept"
stop_orbix

# The next start is in full screen, as recorded; the command line wins over that.
start_orbix "$GAME"
wait_window '^orBix$'
read -r w h < <(window_size "$WINDOW")
[ "$w" -eq 1600 ] && [ "$h" -eq 1000 ] || fail "the recorded full screen gave $w x $h, expected 1600 x 1000"
stop_orbix
start_orbix "$GAME" --window=800x500
wait_window '^orBix$'
read -r w h < <(window_size "$WINDOW")
[ "$w" -eq 800 ] && [ "$h" -eq 500 ] || fail "--window=800x500 gave $w x $h"
note "recorded full screen honoured (1600 x 1000); --window=800x500 wins over it"
