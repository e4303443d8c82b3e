#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/lib disable=SC2119
# Controls of the player's own: a start key bound in orbix.conf starts the game and the
# space bar, bound no more, does not; F1 shows the controls over the game and hides them
# again; a game recorded with those bindings plays back identically where the settings
# file binds nothing.
# shellcheck source=lib/session.sh
source "$(dirname "$0")/lib/session.sh" "$@"

CONF="$XDG_CONFIG_HOME/orbix/orbix.conf"
mkdir -p "$(dirname "$CONF")"
printf '%s\n' '# my keys' 'start = X' >"$CONF"

# banner_pixels SHOT: pixels of the intro banner's commonest colour where it shows.
banner_pixels() {
  count_colour "$1" "640x170+$BANNER_X+$BANNER_Y" "$BANNER_COLOUR" 2%
}

start_display
GAME=$(copy_demo)
read -r BANNER_N BANNER_COLOUR < <(common_colours "$GAME/GFX/banner_intro.png" 1)
REPLAY="$WORK/keys.orbixreplay"
start_orbix "$GAME" --record "$REPLAY"
wait_window '^orBix$'
read -r WIDTH HEIGHT < <(window_size "$WINDOW")
focus_window $(( WIDTH - 8 )) $(( HEIGHT - 8 ))
wait_title

press space
let_run 8   # a second's work of the title, which Space must not end
shot=$(shoot after-space)
expect_at_most "banner pixels after Space, which start no longer names" "$(banner_pixels "$shot")" $(( BANNER_N / 2 ))

# The controls panel: dark blue over the middle of the title, gone after a second F1. A busy
# machine draws the change late: each is looked for until it shows.
PANEL=0,0,150
# panel_pixels NAME TEST N: the panel's pixels (PANEL_PIXELS) in a screenshot taken now pass
# the test against N.
panel_pixels() {
  PANEL_PIXELS=$(count_colour "$(shoot "$1")" "400x200+$(( WIDTH / 2 - 200 ))+$(( HEIGHT / 2 - 100 ))" "$PANEL" 3%)
  test "$PANEL_PIXELS" "$2" "$3" || { running_or_fail "after F1"; return 1; }
}
press F1
wait_for 30 panel_pixels controls-shown -ge 40000 || true
expect_at_least "panel pixels with F1" "$PANEL_PIXELS" 40000
press F1
wait_for 30 panel_pixels controls-hidden -le 2000 || true
expect_at_most "panel pixels after F1 again" "$PANEL_PIXELS" 2000

press x
found=0
for _ in $(seq 100); do
  shot=$(shoot after-x)
  found=$(banner_pixels "$shot")
  [ "$found" -ge $(( BANNER_N / 2 )) ] && break
  orbix_running || fail "orbix ended after X on the title"
  sleep 0.2
done
expect_at_least "banner pixels after X, the start key of orbix.conf" "$found" $(( BANNER_N / 2 ))
end_with_escape
grep -q 'controls' "$REPLAY" || fail "the replay does not name the controls it was played with"

# Played back where the settings bind nothing: the recorded bindings still read the keys.
rm "$CONF"
out=$("$ORBIX" --replay "$REPLAY" --verify "$(copy_demo verify)" 2>&1) || fail "the replay did not verify: $out"
note "$out"
case $out in *"replay identical"*) ;; *) fail "no verdict from --verify: $out" ;; esac
