#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/lib disable=SC2119
# The settings overlay: Tab opens it over the title; the music volume and a key for mute
# set there are written to orbix.conf beside the player's own lines, Escape closes it
# without ending the program, and the new key mutes. In sector 1 the world holds while it
# is open and moves again once it is closed.
# shellcheck source=lib/session.sh
source "$(dirname "$0")/lib/session.sh" "$@"

CONF="$XDG_CONFIG_HOME/orbix/orbix.conf"
mkdir -p "$(dirname "$CONF")"
printf '%s\n' '# my orbix' 'music_volume = 50' >"$CONF"

PANEL=0,0,150
# panel_pixels SHOT: pixels of the panel's dark blue in the middle of the window.
panel_pixels() {
  count_colour "$1" "400x200+$(( WIDTH / 2 - 200 ))+$(( HEIGHT / 2 - 100 ))" "$PANEL" 3%
}
# panel_open NAME / panel_closed NAME: a screenshot taken now shows the panel, or does not;
# PANEL_SEEN is its count of panel pixels.
panel_open() { PANEL_SEEN=$(panel_pixels "$(shoot "$1")"); [ "$PANEL_SEEN" -ge 40000 ]; }
panel_closed() { PANEL_SEEN=$(panel_pixels "$(shoot "$1")"); [ "$PANEL_SEEN" -le 2000 ]; }

start_game
wait_title
tap Tab
wait_for 30 panel_open settings-open
expect_at_least "panel pixels after Tab" "$PANEL_SEEN" 40000

# Music one step up; up from the top to the mute control (the eighth row from the end),
# Enter, then N.
tap Right
for _ in $(seq 8); do tap Up; done
tap Return
tap n
shoot settings-bound >/dev/null
tap Escape
wait_for 30 panel_closed settings-closed
orbix_running || fail "Escape in the settings ended the program"
expect_at_most "panel pixels after Escape" "$PANEL_SEEN" 2000

wait_for 60 grep -q '^toggle_mute = M, N$' "$CONF"
expected=$(printf '%s\n' '# my orbix' 'music_volume = 60' 'toggle_mute = M, N')
[ "$(cat "$CONF")" = "$expected" ] || fail "orbix.conf after the settings: $(cat "$CONF")"
note "music_volume = 60 and toggle_mute = M, N written, the comment kept"

tap n
wait_for 60 grep -q '^mute = true$' "$CONF"
expected=$(printf '%s\n' '# my orbix' 'music_volume = 60' 'toggle_mute = M, N' 'mute = true')
[ "$(cat "$CONF")" = "$expected" ] || fail "N, bound to mute in the settings, did not mute: $(cat "$CONF")"
note "N mutes"

# The next start reads the file back without a complaint, and N still mutes.
stop_orbix
start_orbix "$GAME"
wait_window '^orBix$'
focus_window $(( WIDTH - 8 )) $(( HEIGHT - 8 ))
wait_title
grep -qF "$CONF" "$WORK/orbix.stderr" && fail "orbix.conf as the settings wrote it was not read back: $(cat "$WORK/orbix.stderr")"
tap n
wait_for 60 grep -q '^mute = false$' "$CONF"
grep -q '^mute = false$' "$CONF" || fail "N did not unmute after a restart: $(cat "$CONF")"

# Sector 1, past its banner: the world holds while the settings are open.
start_level_one
read -r BANNER_N BANNER_COLOUR < <(common_colours "$GAME/GFX/banner_intro.png" 1)
banner_gone() {
  [ "$(count_colour "$(shoot banner)" "640x170+$BANNER_X+$BANNER_Y" "$BANNER_COLOUR" 2%)" -lt $(( BANNER_N / 2 )) ]
}
wait_for 60 banner_gone || fail "the intro banner of sector 1 stayed for 60 s (see $SHOTS/banner.ppm)"
tap Tab
wait_for 30 panel_open held-open || fail "Tab in sector 1 opened no settings (see $SHOTS/held-open.ppm)"
held1=$(shoot held-1)
let_run 8   # a second's work, in which the world must hold
held2=$(shoot held-2)
# The hills at the bottom left, beside the panel: they scroll while the world runs (the stars
# above twinkle even while it holds, as with Pause).
LEFT="300x200+0+$(( HEIGHT - 300 ))"
expect_at_most "pixels changed beside the open settings in a second" "$(count_changed "$held1" "$held2" "$LEFT" 2%)" 50
tap Tab
wait_for 30 panel_closed moving-closed || fail "Tab in sector 1 did not close the settings (see $SHOTS/moving-closed.ppm)"
moving1=$(shoot moving-1)
# A loaded machine runs the world slower: it has a while to show that it moves.
moved() { let_run 8; moving2=$(shoot moving-2); MOVED=$(count_changed "$moving1" "$moving2" "$LEFT" 2%); [ "$MOVED" -ge 200 ]; }
wait_for 60 moved
expect_at_least "pixels changed since they were closed" "$MOVED" 200
end_with_escape
