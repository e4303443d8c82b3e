#!/usr/bin/env bash
# A new game whose firing is broken three ways: the gunship has no weapon, the bonus is as
# large as the ship's health, and level 1 lost its bolts while its enemies still fire them. --check names each; the game, played into level 1, says the
# same lines of each level it loads word for word and shows them in the maker's panel; under
# --watch the level file given its bolts again takes that line away.
source "$(dirname "$0")/lib/session.sh" "$@"

game="$WORK/game"
"$ORBIX" --new-game "$game" >/dev/null 2>&1 || fail "--new-game failed"

# set_value FILE KEY VALUE: the value line after KEY in a descriptor.
set_value() {
  grep -q "^$2"$'\r'"\$" "$1" || fail "no $2 in $1"
  sed -i "/^$2\r\$/{n;s/.*/$3\r/}" "$1"
}
# type_number NAME: the type's index in the tile type list.
type_number() { tr -d '\r' <"$game/_DATA/types.txt" | awk -v n="$1" '$0 == n { print NR - 1 }'; }
# without_type LEVEL TYPE: the level's records of every type but TYPE.
without_type() {
  tr -d '\r' <"$1" | awk -v t="$2" '
    /^ENGINETILEINFOEND$/ { print; next }
    { r[++n] = $0 }
    n == 7 { if (r[2] != t) for (k = 1; k <= 7; k++) print r[k]; n = 0 }' | sed 's/$/\r/'
}

set_value "$game/TYPES/GUNSHIP.dll" useWeapon 0
set_value "$game/TYPES/BONUS.dll" hp 100
level1="$game/LEVELS/LEVEL1.dll"
cp "$level1" "$WORK/LEVEL1.whole"
bolt=$(type_number BOLT)
[ -n "$bolt" ] || fail "the new game has no BOLT type"
without_type "$WORK/LEVEL1.whole" "$bolt" >"$level1"
[ "$(wc -l <"$level1")" -lt "$(wc -l <"$WORK/LEVEL1.whole")" ] || fail "level 1 held no bolt to take out"

(cd "$game" && "$ORBIX" --check . >"$WORK/check.out" 2>&1)
[ $? -eq 1 ] || fail "--check: exit code is not 1: $(cat "$WORK/check.out")"
expect_line() {
  grep -q -- "$1" "$WORK/check.out" || fail "--check does not say /$1/: $(cat "$WORK/check.out")"
}
expect_line 'LEVEL1.dll:[0-9]*: GUNSHIP (worldFTileID 34, useWeapon 0) never fires: 0 is no weapon'
expect_line 'LEVEL-1.dll:[0-9]*: GUNSHIP (worldFTileID 34, useWeapon 0) never fires'
expect_line 'LEVEL1.dll:[0-9]*: the bonus objects (BONUS, worldFTileID 41) never heal: their hp 100'
expect_line 'LEVEL1.dll:[0-9]*: ENEMY (worldFTileID 9, useWeapon 20) never fires: the level holds no bolt object'
grep -q 'LEVEL-1.dll:[0-9]*: ENEMY .* no bolt object' "$WORK/check.out" && fail "level -1 kept its bolts but is said to have none"
note "--check: $(wc -l <"$WORK/check.out") lines"

start_display 1280x1024
start_orbix "$game" --window=1024x640 --watch
wait_ready
wait_window "New Game"
focus_window
press space
wait_said "LEVEL1.dll:[0-9]*: ENEMY .* never fires" 60
# Every line --check printed of the title and level 1 is said by the game, word for word.
grep -E '^LEVELS.LEVEL(0|1)\.dll' "$WORK/check.out" >"$WORK/played.out"
said() { while IFS= read -r line; do grep -qxF "orbix: $line" "$WORK/orbix.stderr" || return 1; done <"$WORK/played.out"; }
wait_for 30 said || fail "the game does not say every line --check says of levels 0 and 1: $(cat "$WORK/orbix.stderr")"
note "the game says the $(wc -l <"$WORK/played.out") lines --check says of levels 0 and 1"

panel_area() { count_colour "$(shoot "$1")" 1000x400+12+12 60,0,0 3%; }
panel_shown() { [ "$(panel_area rules)" -gt 50000 ]; }
wait_for 30 panel_shown || fail "no maker's panel over level 1"
before=$(panel_area rules-before)
note "panel over level 1: $before pixels ($SHOTS/rules-before.ppm)"

# The level given its bolts again loads again: its line about them goes, and so does its row.
cp "$WORK/LEVEL1.whole" "$WORK/LEVEL1.next"
mv "$WORK/LEVEL1.next" "$level1"
smaller() { [ "$(panel_area rules-after)" -lt $(( before - 5000 )) ]; }
wait_for 60 smaller || fail "the panel still shows the bolts' line ($before pixels before)"
panel_shown || fail "the panel went with the gunship and the bonus still broken"
note "panel once the bolts are back: $(panel_area rules-mended) pixels"
end_with_escape
echo ok
