#!/usr/bin/env bash
# Settings files under --watch: a new game with a misspelt key in its application settings
# shows it in the maker's panel; the file mended, the line and the panel go without a
# restart; a mistake written into the map settings then brings the panel back with its line,
# worded as --check words it.
source "$(dirname "$0")/lib/session.sh" "$@"

game="$WORK/game"
"$ORBIX" --new-game "$game" >/dev/null 2>&1 || fail "--new-game failed"
app="$game/_DATA/app.txt"
cp "$app" "$WORK/app.whole"
printf 'WIDHT\r\n{\r\n900\r\n}\r\n' >>"$app"

start_display 1280x1024
start_orbix "$game" --window=1024x640 --watch
wait_ready
wait_window "New Game"
wait_said "app.txt:[0-9]*: unknown key 'WIDHT' \(did you mean WIDTH\?\)" 30

panel_area() { count_colour "$(shoot "$1")" 1000x200+12+12 60,0,0 3%; }
panel_shown() { [ "$(panel_area "$1")" -gt 50000 ]; }
panel_gone() { [ "$(panel_area "$1")" -lt 5000 ]; }
wait_for 30 panel_shown typo || fail "no maker's panel for the misspelt setting"
note "panel with the misspelt setting: $(panel_area typo-shown) pixels"

# Mended as an editor saves it: written beside and renamed over.
cp "$WORK/app.whole" "$game/_DATA/app.new"
mv "$game/_DATA/app.new" "$app"
wait_said "app.txt changed: read again for its mistakes; its settings take effect at the next start" 30
wait_for 30 panel_gone mended || fail "the panel still shows the mended settings file (see $SHOTS/mended.ppm)"
note "panel gone once app.txt was mended"

# A new mistake in another file of the chain, written in place.
printf 'CLEARCOLUR\r\n{\r\n0,0,40\r\n}\r\n' >>"$game/_DATA/map.txt"
wait_said "map.txt:[0-9]*: unknown key 'CLEARCOLUR' \(did you mean CLEARCOLOUR\?\)" 30
wait_for 30 panel_shown new-mistake || fail "no maker's panel for the new mistake in map.txt"
line=$(grep -o "map.txt:[0-9]*: unknown key 'CLEARCOLUR'.*" "$WORK/orbix.stderr" | head -n 1)
(cd "$game" && "$ORBIX" --check . >"$WORK/check.out" 2>&1)
grep -qF "$line" "$WORK/check.out" || fail "--check does not say what the game said: $line"
grep -q WIDHT "$WORK/check.out" && fail "--check still names the mended setting"
note "the game and --check say: $line"
end_with_escape
echo ok
