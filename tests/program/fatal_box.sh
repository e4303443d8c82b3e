#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/lib disable=SC2119
# orbix started on a screen in a data set whose root configuration file names an
# application settings file that is not there: the broken chain is reported in a message box
# titled "ZORA ERROR "; Return closes it and orbix ends with exit code 0.
# shellcheck source=lib/session.sh
source "$(dirname "$0")/lib/session.sh" "$@"

start_display
mkdir -p "$WORK/empty/_DATA"
printf 'DEFAULTINISCRIPT\r\n{\r\n_DATA\\missing.txt\r\n}\r\n' >"$WORK/empty/_DATA/ini.txt"
start_orbix "$WORK/empty"
wait_window '^ZORA ERROR'
box=$WINDOW
note "message box $box"
picture=$(shoot box)
read -r box_width box_height < <(window_size "$box")
# The path and "Result:   0   FAIL" in light letters on the upper half of the dark box.
expect_at_least "light text pixels in the box's upper half" \
  "$(count_light "$picture" "${box_width}x$(( box_height / 2 ))+0+0")" 150

# The box waits for the user and orbix does nothing meanwhile: a second of nothing, in which
# it must not end.
sleep 1
orbix_running || fail "orbix ended while its message box was up"

focus_window
press Return
wait_exit 20 || fail "orbix still running 20 s after Return in the message box"
note "exit code $ORBIX_STATUS, ${EXIT_SECONDS} s after Return"
[ "$ORBIX_STATUS" -eq 0 ] || fail "exit code $ORBIX_STATUS, expected 0"
[ -z "$(find_window '^ZORA ERROR')" ] || fail "the message box is still shown"
[ ! -e "$WORK/empty/COPYRIGHT.txt" ] || fail "credits written although start-up failed"
echo "ok"
