#!/usr/bin/env bash
# A new game with a maker's slips in it: a misspelt descriptor key, a misspelt settings key and
# a picture deleted. --check and the game's standard error name each in the same words, the
# game shows them in the maker's panel (the data set has a DEV folder), and F5 hides it.
source "$(dirname "$0")/lib/session.sh" "$@"

game="$WORK/game"
"$ORBIX" --new-game "$game" >/dev/null 2>&1 || fail "--new-game failed"
sed -i 's/^worldFTileVELO\r$/worldFTileVelo\r/' "$game/TYPES/PLAYER.dll"
grep -q '^worldFTileVelo' "$game/TYPES/PLAYER.dll" || fail "the ship's descriptor has no worldFTileVELO to misspell"
printf 'WIDHT\r\n{\r\n900\r\n}\r\n' >>"$game/_DATA/app.txt"
rm "$game/GFX/star.png"

(cd "$game" && "$ORBIX" --check . >"$WORK/check.out" 2>&1)
[ $? -eq 1 ] || fail "--check: exit code is not 1: $(cat "$WORK/check.out")"
grep -q "PLAYER.dll:[0-9]*: unknown key 'worldFTileVelo' (did you mean worldFTileVELO?)" "$WORK/check.out" ||
  fail "--check does not name the misspelt key: $(cat "$WORK/check.out")"
grep -q "app.txt:[0-9]*: unknown key 'WIDHT' (did you mean WIDTH?)" "$WORK/check.out" ||
  fail "--check does not name the misspelt setting"
grep -q "picture 'GFX.star.png' does not load (.*): type [0-9]* shows a placeholder" "$WORK/check.out" ||
  fail "--check does not name the missing picture"

start_display 1280x1024
start_orbix "$game" --window=1024x640
wait_ready
wait_said "did you mean worldFTileVELO" 30
# Every line --check printed is said by the game, word for word.
while IFS= read -r line; do
  grep -qxF "orbix: $line" "$WORK/orbix.stderr" || fail "the game does not say: $line"
done <"$WORK/check.out"
note "the game says the same $(wc -l <"$WORK/check.out") lines as --check"

wait_window "New Game"
panel_shown() {
  local shot
  shot=$(shoot panel)
  [ "$(count_colour "$shot" 1000x200+12+12 60,0,0 3%)" -gt 50000 ]
}
wait_for 30 panel_shown || fail "no maker's panel at the top of the window"
note "panel shown: $(ls "$SHOTS")"
focus_window "$WINDOW"
press F5
panel_gone() { ! panel_shown; }
wait_for 30 panel_gone || fail "F5 does not hide the maker's panel"
end_with_escape

# Under --watch the panel follows the files: the mended descriptor's line goes, the others stay.
start_orbix "$game" --window=1024x640 --watch
wait_ready
wait_window "New Game"
wait_for 30 panel_shown || fail "no maker's panel under --watch"
panel_area() { count_colour "$(shoot watch)" 1000x300+12+12 60,0,0 3%; }
before=$(panel_area)
sed -i 's/^worldFTileVelo\r$/worldFTileVELO\r/' "$game/TYPES/PLAYER.dll"
smaller() { [ "$(panel_area)" -lt $(( before - 5000 )) ]; }
wait_for 30 smaller || fail "the panel still shows the mended descriptor ($before pixels before)"
panel_shown || fail "the panel went with the problems still there"
note "panel under --watch: $before pixels of panel, $(panel_area) once the descriptor was mended"
end_with_escape

# A level without an object: Space on the title starts it, and the screen goes black instead
# of keeping the title's last frame; standard error names the level.
printf 'ENGINETILEINFOEND\r\n' >"$game/LEVELS/LEVEL1.dll"
start_orbix "$game" --window=1024x640 --dev
wait_ready
wait_window "New Game"
focus_window "$WINDOW"
title=$(shoot title)
lit() { count_light "$1" 1000x400+12+200; }
[ "$(lit "$title")" -gt 1000 ] || fail "the title shows nothing ($title)"
press space
wait_said "LEVEL1.dll: the level holds no object record: it starts as an empty black screen" 30
dark() { [ "$(lit "$(shoot empty)")" -lt 50 ]; }
wait_for 30 dark || fail "the empty level still shows the title's frame"
note "the empty level is black and named"
end_with_escape
echo ok
