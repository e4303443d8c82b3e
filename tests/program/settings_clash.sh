#!/usr/bin/env bash
# The settings overlay tells what it cannot take silently: a mistake in orbix.conf stands in
# the overlay with its file and line (as on standard error), and a key that already does
# something (M, mute, pressed for "start") is not bound until the player chooses: Delete
# moves it, and orbix.conf then holds it for start alone.
source "$(dirname "$0")/lib/session.sh" "$@"

CONF="$XDG_CONFIG_HOME/orbix/orbix.conf"
mkdir -p "$(dirname "$CONF")"
printf '%s\n' '# my orbix' 'fire = Space, Nonsense' >"$CONF"

PANEL_REGION() { echo "$(( WIDTH - 40 ))x$(( HEIGHT - 40 ))+20+20"; }
# colour_count NAME R,G,B: pixels of that colour in the window (but its edges) now.
colour_count() { count_colour "$(shoot "$1")" "$(PANEL_REGION)" "$2" 3%; }
ORANGE=255,100,0
YELLOW=255,255,0

start_game
wait_title
grep -q "orbix.conf:2: " "$WORK/orbix.stderr" || fail "the mistake on line 2 was not reported: $(cat "$WORK/orbix.stderr")"
before=$(colour_count title "$ORANGE")
tap Tab
problem_shown() { PROBLEM=$(colour_count settings-problem "$ORANGE"); [ "$PROBLEM" -ge $(( before + 300 )) ]; }
wait_for 10 problem_shown || fail "the overlay shows no mistake of orbix.conf (see $SHOTS/settings-problem.ppm)"
note "orbix.conf's mistake in the overlay: $PROBLEM orange pixels (title: $before)"

# Up from the top to the start control, the eleventh row from the end; Enter, then M.
for _ in $(seq 11); do tap Up; done
tap Return
awaited() { AWAITING=$(colour_count settings-awaiting "$YELLOW"); [ "$AWAITING" -gt 0 ]; }
wait_for 10 awaited || fail "no key awaited (see $SHOTS/settings-awaiting.ppm)"
tap m
# The warning's three lines hold more yellow than the two that ask for a key.
clash_told() { CLASH=$(colour_count settings-clash "$YELLOW"); [ "$CLASH" -ge $(( AWAITING * 6 / 5 )) ]; }
wait_for 10 clash_told || fail "M, already mute, was taken without a word (yellow: $AWAITING awaiting, then ${CLASH:-?}; see $SHOTS/settings-clash.ppm)"
note "the clash is told: $CLASH yellow pixels (awaiting a key: $AWAITING)"
tap Delete
tap Escape
# The file may be written more than once on the way (each setting as it is decided): the
# line looked for is the one it must end with.
wait_for 30 grep -qx 'start = Space, Pad 10, M' "$CONF" || true
grep -qx 'start = Space, Pad 10, M' "$CONF" || fail "M was not added to start: $(cat "$CONF")"
grep -qx 'toggle_mute =' "$CONF" || grep -qx 'toggle_mute = ' "$CONF" ||
  fail "M still mutes after it was moved to start: $(cat "$CONF")"
note "M moved from mute to start: $(grep -E '^(start|toggle_mute) =' "$CONF" | tr '\n' ';')"
end_with_escape
