#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/lib disable=SC2119
# orbix --watch on the title: the title's level file replaced by a rename (as Tiled and most
# editors save) and then written in place shows on screen without a restart; a file cut
# short is refused with one line on standard error and the title stays as it was.
# shellcheck source=lib/session.sh
source "$(dirname "$0")/lib/session.sh" "$@"

CRYSTAL_X=200 CRYSTAL_Y=100   # in the sky left of the logo, on layer 0, which stands still
TITLE_FILE=LEVELS/LEVEL0.dll

start_display
GAME=$(copy_demo)
start_orbix "$GAME" --watch
wait_window '^orBix$'
read -r WIDTH HEIGHT < <(window_size "$WINDOW")
focus_window $(( WIDTH - 8 )) $(( HEIGHT - 8 ))
wait_title

crystal() { picture_shown "$(shoot "$1")" "$CRYSTAL_X" "$CRYSTAL_Y" "$GAME/GFX/crystal.png"; }

# with_crystal FILE: the shipped title with a crystal added at the end.
with_crystal() {
  tr -d '\r' <"$SOURCE_DIR/demo/$TITLE_FILE" | grep -v '^ENGINETILEINFOEND$' >"$1.tmp"
  printf 'TILE\n19\n%d\n%d\n48\n72\n0\nENGINETILEINFOEND\n' "$CRYSTAL_X" "$CRYSTAL_Y" >>"$1.tmp"
  sed 's/$/\r/' "$1.tmp" >"$1"
  rm "$1.tmp"
}

# wait_crystal NAME MIN MAX: polls the screen until the crystal's share is within MIN..MAX.
wait_crystal() {
  local shown start now
  start=$(date +%s%N)
  for _ in $(seq 50); do
    shown=$(crystal "$1")
    if [ "$shown" -ge "$2" ] && [ "$shown" -le "$3" ]; then
      now=$(date +%s%N)
      note "$1: crystal at $shown percent, seen $(( (now - start) / 1000000 )) ms after the file changed"
      return 0
    fi
    orbix_running || fail "orbix ended"
    sleep 0.2
  done
  fail "$1: the crystal is at $shown percent, expected $2 to $3 (see $SHOTS/$1.ppm)"
}

before=$(crystal before)
expect_at_most "the crystal's colours on the shipped title, percent" "$before" 20

# Rename over, as Tiled saves.
with_crystal "$GAME/LEVELS/new-title.dll"
mv "$GAME/LEVELS/new-title.dll" "$GAME/$TITLE_FILE"
wait_crystal renamed-over 60 100000

# Written in place: the shipped title again.
cat "$SOURCE_DIR/demo/$TITLE_FILE" >"$GAME/$TITLE_FILE"
wait_crystal written-in-place 0 20

# Cut short (the end marker missing): refused, the title stays without the crystal.
with_crystal "$WORK/whole.dll"
head -c -40 "$WORK/whole.dll" >"$GAME/$TITLE_FILE"
wait_said 'LEVEL0.dll changed but' 60
note "standard error: $(grep 'changed but' "$WORK/orbix.stderr")"
[ "$(grep -c 'changed but' "$WORK/orbix.stderr")" -eq 1 ] || fail "expected one line on standard error for the file cut short"
grep -q "no ENGINETILEINFOEND at its end\|is cut short" "$WORK/orbix.stderr" || fail "the line does not say why"
let_run 8   # a second's work of the title, which must not bring the crystal
shown=$(crystal after-cut)
expect_at_most "the crystal's colours after the file cut short, percent" "$shown" 20
title_block "$(shoot after-cut-title)" "$WIDTH" "$HEIGHT" || fail "the title text went away after the file cut short"

end_with_escape
