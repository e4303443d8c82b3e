#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/lib disable=SC2119
# The world editor on level 1: F9 shows the palette along the top; a click in the palette
# picks a type; a click in the world places an object of it; F11 writes DEV\FDEVWORLD.dll
# (into the data copy's DEV directory) with that object last, at the clicked position in
# design pixels; F6 loads the file back, dropping what was placed after the save; F9 returns
# to the game, which plays on with the edited world; Escape ends with exit code 0.
# shellcheck source=lib/session.sh
source "$(dirname "$0")/lib/session.sh" "$@"

TYPE=19                  # CRYSTAL: picture 48 x 72
TYPE_PICTURE=crystal.png
PALETTE_ITEM=48          # GUIOBJECTSIZE; the palette starts at type 0, x 0
YELLOW=255,255,0         # the type numbers written over the palette items
FIRST_X=400 FIRST_Y=500  # where the saved object goes
SECOND_X=760 SECOND_Y=540  # where the unsaved one goes
WORLD_FILE=DEV/FDEVWORLD.dll

start_game
wait_title
start_level_one
level_records=$(grep -c $'^TILE\r$' "$GAME/LEVELS/LEVEL1.dll")

# placed NAME X Y: percent of the type's picture found at (X, Y) in a new screenshot.
placed() {
  picture_shown "$(shoot "$1")" "$2" "$3" "$GAME/GFX/$TYPE_PICTURE"
}

# --- F9: the palette ---
game_top=$(shoot game-top)
press F9
for _ in $(seq 40); do
  editor_shot=$(shoot editor)
  numbers=$(count_colour "$editor_shot" "${WIDTH}x${PALETTE_ITEM}+0+0" "$YELLOW" 5%)
  [ "$numbers" -ge 100 ] && break
  sleep 0.25
done
expect_at_least "yellow type-number pixels along the top after F9" "$numbers" 100
expect_at_least "pixels of the top strip changed by F9" \
  "$(count_changed "$game_top" "$editor_shot" "${WIDTH}x${PALETTE_ITEM}+0+0" 10%)" $(( WIDTH * PALETTE_ITEM / 4 ))
# The world stands still in the editor, for a second's work of it.
let_run 8
still=$(count_changed "$editor_shot" "$(shoot editor-later)" "${WIDTH}x$(( HEIGHT - 64 ))+0+64" 10%)
expect_at_most "pixels of the world changed in a second in the editor" "$still" $(( WIDTH * HEIGHT / 100 ))

# --- pick and place ---
park
[ "$(placed empty-first $FIRST_X $FIRST_Y)" -le 20 ] || fail "the type's picture is already at ($FIRST_X, $FIRST_Y)"
click $(( TYPE * PALETTE_ITEM + PALETTE_ITEM / 2 )) $(( PALETTE_ITEM / 2 ))
click "$FIRST_X" "$FIRST_Y"
park
expect_at_least "the placed object's colours at ($FIRST_X, $FIRST_Y), percent" \
  "$(placed first $FIRST_X $FIRST_Y)" 60

# --- F11: save ---
touch "$WORK/saving"
save_placed_world "$WORLD_FILE" "$level_records" "$TYPE" "$TYPE_PICTURE" "$FIRST_X" "$FIRST_Y"
# Written through the case-insensitive path into the existing DEV directory, nothing else.
extra=$(cd "$GAME" && find . -newer "$WORK/saving" ! -type d ! -path "./$WORLD_FILE")
[ -z "$extra" ] || fail "files written besides $WORLD_FILE: $extra"

# --- F6: load back ---
click "$SECOND_X" "$SECOND_Y"
park
expect_at_least "the second, unsaved object's colours at ($SECOND_X, $SECOND_Y), percent" \
  "$(placed second $SECOND_X $SECOND_Y)" 60
press F6
for _ in $(seq 40); do
  gone=$(placed reloaded $SECOND_X $SECOND_Y)
  [ "$gone" -le 20 ] && break
  sleep 0.25
done
expect_at_most "the unsaved object's colours after F6, percent" "$gone" 20
expect_at_least "the saved object's colours after F6, percent" "$(placed reloaded $FIRST_X $FIRST_Y)" 60

# --- F9: back to the game, playing the edited world ---
press F9
for _ in $(seq 40); do
  game_shot=$(shoot game-again)
  numbers=$(count_colour "$game_shot" "${WIDTH}x${PALETTE_ITEM}+0+0" "$YELLOW" 5%)
  [ "$numbers" -lt 20 ] && break
  sleep 0.25
done
expect_at_most "yellow type-number pixels along the top after the second F9" "$numbers" 20
expect_at_least "the saved object's colours in the game, percent" \
  "$(picture_shown "$game_shot" $FIRST_X $FIRST_Y "$GAME/GFX/$TYPE_PICTURE")" 60
# The game runs: the world starts scrolling once the reloaded banner's time is up.
for _ in $(seq 60); do
  changed=$(count_changed "$game_shot" "$(shoot game-later)" "${WIDTH}x200+0+560" 10%)
  [ "$changed" -ge $(( WIDTH * 200 / 10 )) ] && break
  sleep 0.5
done
expect_at_least "pixels of the lower world changed once the game runs again" "$changed" $(( WIDTH * 200 / 10 ))

end_with_escape
echo "ok"
