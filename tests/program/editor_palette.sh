#!/usr/bin/env bash
# The editor as a maker uses it, on copies of the shipped game:
# - names: each palette item is labelled with its type's name, and the item under the pointer
#   shows its whole name just below the strip;
# - band: a click just under the palette strip (GUIOBJECTSIZE 48, below row 64 before)
#   places an object there; back in the game (F9) the brush no longer follows the pointer;
# - grid: the GRID editor's palette pick sees a click: the picked type is drawn at the
#   pointer;
# - clear: with CLEARCOLOUR in the map settings, a world emptied with F4 shows that colour.
source "$(dirname "$0")/lib/session.sh" "$@"

PALETTE_ITEM=48          # GUIOBJECTSIZE; the palette starts at type 0, x 0
YELLOW=255,255,0         # the palette's labels
TYPE=19                  # CRYSTAL: picture 48 x 72
TYPE_X=$(( TYPE * PALETTE_ITEM + PALETTE_ITEM / 2 ))

# yellow_columns SCREEN REGION: how many columns of the region hold a label's yellow.
yellow_columns() { colour_columns "$1" "$2" "$YELLOW" 5%; }

# The band under the strip is yellow only where a whole name is shown.
band_yellow() { count_colour "$1" "${WIDTH}x20+0+$PALETTE_ITEM" "$YELLOW" 5%; }

# band_yellow_at_least N NAME: a screenshot NAME has at least N yellow pixels just under the
# strip (sets shot and after).
band_yellow_at_least() {
  shot=$(shoot "$2")
  after=$(band_yellow "$shot")
  [ "$after" -ge "$1" ]
}

case_names() {
  start_game
  wait_title
  start_level_one
  open_editor
  park
  local shot before after
  shot=$(shoot names)
  # CRYSTAL, cut to its 48-pixel item, fills most of it; its number (19) would take a third.
  expect_at_least "columns of CRYSTAL's item with yellow letters" \
    "$(yellow_columns "$shot" "${PALETTE_ITEM}x20+$(( TYPE * PALETTE_ITEM ))+0")" 24
  before=$(band_yellow "$shot")
  point "$TYPE_X" $(( PALETTE_ITEM / 2 ))
  wait_for 30 band_yellow_at_least $(( before + 40 )) pointed || true
  expect_at_least "yellow pixels under the strip with the pointer on CRYSTAL (before: $before)" \
    "$after" $(( before + 40 ))
  expect_at_least "columns of the whole name under the strip" \
    "$(yellow_columns "$shot" "200x20+$(( TYPE * PALETTE_ITEM ))+$PALETTE_ITEM")" 40
  end_with_escape
}

# teal SCREEN X Y: pixels of the crystal's teal (57 in the picture; its dark outline colours
# are the night sky's too) in a crystal-sized region at (X, Y).
CRYSTAL_TEAL=60,214,200
teal() { count_colour "$1" "48x72+$2+$3" "$CRYSTAL_TEAL" 2%; }

case_band() {
  start_game
  wait_title
  start_level_one
  open_editor
  local x=600 y=52 found
  click "$TYPE_X" $(( PALETTE_ITEM / 2 ))
  park
  expect_at_most "crystal teal at ($x, $y) before the click" "$(teal "$(shoot band-empty)" $x $y)" 5
  click $x $y
  park
  wait_for 30 teal_at_least 40 band-placed $x $y || true
  expect_at_least "crystal teal at ($x, $y), just under the palette" "$found" 40

  # The brush at the pointer in the editor, then not in the game.
  point 300 500
  expect_at_least "crystal teal of the brush at the pointer in the editor" \
    "$(teal "$(shoot brush-editor)" 300 500)" 40
  press F9
  wait_for 30 teal_at_most 5 brush-game 300 500 || true
  expect_at_most "crystal teal at the pointer in the game" "$found" 5
  end_with_escape
}

case_grid() {
  local game
  game=$(copy_demo)
  set_record "$game/_DATA/map.txt" BUILDMODE 1
  set_record "$game/_DATA/map.txt" WORLDMODE GRID
  start_game "$game"
  wait_ready
  local found
  wait_for 40 colour_at_least "${WIDTH}x48+0+0" "$YELLOW" 5% 100 grid || true
  expect_at_least "yellow label pixels along the top of the GRID editor" "$COUNTED" 100
  point 640 400
  expect_at_most "crystal teal at the pointer before the pick" "$(teal "$(shoot grid-before)" 640 400)" 5
  click "$TYPE_X" $(( PALETTE_ITEM / 2 ))
  point 640 400
  # Drawn at the palette's size, 48 x 48: two thirds of its height.
  wait_for 30 teal_at_least 25 grid-picked 640 400 || true
  expect_at_least "crystal teal at the pointer after the pick" "$found" 25
  end_with_escape
}

# teal_at_most N NAME X Y: a screenshot NAME holds at most N crystal teal pixels at (X, Y)
# (sets found).
teal_at_most() {
  found=$(teal "$(shoot "$2")" "$3" "$4")
  [ "$found" -le "$1" ]
}

# teal_at_least N NAME X Y: a screenshot NAME holds at least N crystal teal pixels at (X, Y)
# (sets found).
teal_at_least() {
  found=$(teal "$(shoot "$2")" "$3" "$4")
  [ "$found" -ge "$1" ]
}

# colour_at_least REGION COLOUR FUZZ N NAME: a screenshot NAME holds at least N pixels of
# COLOUR in REGION (sets COUNTED).
colour_at_least() {
  COUNTED=$(count_colour "$(shoot "$5")" "$1" "$2" "$3")
  [ "$COUNTED" -ge "$4" ]
}

case_clear() {
  local game
  game=$(copy_demo)
  printf 'CLEARCOLOUR\r\n{\r\n0,0,40\r\n}\r\n' >>"$game/_DATA/map.txt"
  start_game "$game"
  wait_title
  start_level_one
  open_editor
  press F4
  local region="$(( WIDTH - 400 ))x$(( HEIGHT - 400 ))+350+350" area
  area=$(( (WIDTH - 400) * (HEIGHT - 400) ))
  wait_for 30 colour_at_least "$region" 0,0,40 1% $(( area * 9 / 10 )) cleared || true
  expect_at_least "pixels of the clear colour in the emptied world" "$COUNTED" $(( area * 9 / 10 ))
  end_with_escape
}

run_cases names band grid clear
