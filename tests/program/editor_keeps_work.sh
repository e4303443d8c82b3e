#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/lib disable=SC2119
# The editor never loses work without a word. Each case places a crystal in the FREE editor
# and then: F6 with no DEV/FDEVWORLD.dll (the world stays, the reason shows on screen and on
# standard error, Escape keeps the work in the recovery file); F11 with no DEV folder (the
# folder is made and the world saved); F11 and Escape on a full disk (a small tmpfs: the
# reason is named on screen and on standard error); SIGTERM with the DEV folder gone (the
# recovery makes it and keeps the work); and, under --watch, another program saving the
# world file (the work is kept, the choice shown, and F11 keeps the other version as .bak).
# shellcheck source=lib/session.sh
source "$(dirname "$0")/lib/session.sh" "$@"

TYPE=19                # CRYSTAL: picture 48 x 72
CRYSTAL_X=400 CRYSTAL_Y=500
WORLD_FILE=DEV/FDEVWORLD.dll
RECOVERY=DEV/FDEVWORLD.recovered.dll
NOTICE_RED=170,0,0     # the background of a notice of something not done
NOTICE_BLUE=0,0,150

start_display

start_editor() {
  GAME=$1
  shift
  start_orbix "$GAME" "$@"
  wait_window '^orBix$'
  read -r WIDTH HEIGHT < <(window_size "$WINDOW")
  focus_window $(( WIDTH - 8 )) $(( HEIGHT - 8 ))
  wait_title
  open_editor
  place_type $TYPE $CRYSTAL_X $CRYSTAL_Y
  # The placement is done once the crystal shows: what follows (a signal, a full disk) must
  # find it in the world, however late a loaded machine draws.
  wait_for 30 crystal_shown placed || fail "the placed crystal does not show (see $SHOTS/placed.ppm)"
}

# crystal_shown NAME: a screenshot taken now shows the placed crystal.
crystal_shown() {
  [ "$(picture_shown "$(shoot "$1")" $CRYSTAL_X $CRYSTAL_Y "$GAME/GFX/crystal.png")" -ge 60 ]
}

# notice NAME COLOUR: the notice box of that colour shows under the palette (within 10 s).
notice() {
  wait_for 30 notice_shown "$@"
  expect_at_least "notice background pixels ($1)" "$NOTICE_PIXELS" 1500
}
notice_shown() {
  LAST_SHOT=$(shoot "$1")
  NOTICE_PIXELS=$(count_colour "$LAST_SHOT" "${WIDTH}x60+0+66" "$2" 3%)
  [ "$NOTICE_PIXELS" -ge 1500 ]
}

# said PATTERN: a line of standard error matches the extended regular expression (within 10 s).
said() {
  wait_said "$1" 10
  note "standard error: $(grep -E -m 1 -- "$1" "$WORK/orbix.stderr")"
}

# holds_crystal FILE: the world file ends with the placed crystal.
holds_crystal() {
  local last
  last=$(tr -d '\r' <"$1" | tail -n 8 | paste -sd ' ')
  [[ "$last" =~ ^TILE\ $TYPE\ $CRYSTAL_X\ $CRYSTAL_Y\ 48\ 72\ [0-9]+\ ENGINETILEINFOEND$ ]] ||
    fail "$1 does not end with the placed crystal: $last"
}

# --- F6 with no world file: the world stays ---
case_f6_without_file() {
  GAME=$(copy_demo f6)
  rm "$GAME/$WORLD_FILE"
  start_editor "$GAME"
  press F6
  notice f6-no-file "$NOTICE_RED"
  expect_at_least "the crystal's colours after F6, percent" \
    "$(picture_shown "$LAST_SHOT" $CRYSTAL_X $CRYSTAL_Y "$GAME/GFX/crystal.png")" 60
  said "Not loaded: $WORLD_FILE: No such file or directory; the world stays as it was"
  end_with_escape
  holds_crystal "$GAME/$RECOVERY"
  note "Escape kept the work in $RECOVERY"
}

# --- F11 with no DEV folder: it is made ---
case_f11_makes_folder() {
  GAME=$(copy_demo no-dev)
  rm -r "$GAME/DEV"
  start_editor "$GAME"
  press F11
  notice f11-made-folder "$NOTICE_BLUE"
  said "Made the folder DEV"
  said "Saved $WORLD_FILE: [0-9]* objects"
  holds_crystal "$GAME/$WORLD_FILE"
  end_with_escape
}

# --- SIGTERM with the DEV folder gone: the recovery makes it ---
case_sigterm_makes_folder() {
  GAME=$(copy_demo sigterm)
  start_editor "$GAME"
  rm -r "$GAME/DEV"
  kill -TERM "$ORBIX_PID"
  wait_exit 10 || fail "orbix still running 10 s after SIGTERM"
  [ "$ORBIX_STATUS" -eq 0 ] || fail "exit code $ORBIX_STATUS after SIGTERM, expected 0"
  holds_crystal "$GAME/$RECOVERY"
  said "the editor's unsaved world is kept in $GAME/$RECOVERY"
}

# --- a full disk: every failure names the reason ---
case_full_disk() {
  GAME=$(copy_demo full-disk)
  if [ "$(id -u)" = 0 ] && mount -t tmpfs -o size=256k orbix-test "$GAME/DEV" 2>/dev/null; then
    trap 'umount "$GAME/DEV" 2>/dev/null; cleanup' EXIT
    cp "$SOURCE_DIR/demo/DEV/"* "$GAME/DEV/"
    dd if=/dev/zero of="$GAME/DEV/filler" bs=4k 2>/dev/null
    cp "$GAME/$WORLD_FILE" "$WORK/world-before.dll"
    start_editor "$GAME"
    press F11
    notice f11-full-disk "$NOTICE_RED"
    said "Not saved: $WORLD_FILE: the disk holding .* is full"
    cmp -s "$GAME/$WORLD_FILE" "$WORK/world-before.dll" || fail "the failed save changed $WORLD_FILE"
    end_with_escape
    said "could not be written to $GAME/$RECOVERY: the disk holding .* is full"
    umount "$GAME/DEV"
  else
    note "full disk: skipped (mounting a tmpfs needs root)"
  fi
}

# --- --watch: another program saves the world file while the editor has unsaved work ---
case_saved_elsewhere() {
  GAME=$(copy_demo watch)
  start_editor "$GAME" --watch
  cp "$GAME/LEVELS/LEVEL0.dll" "$WORK/other.dll"
  cp "$WORK/other.dll" "$GAME/DEV/other.tmp"
  mv "$GAME/DEV/other.tmp" "$GAME/$WORLD_FILE"
  wait_said "was saved by another program" 60
  said "$WORLD_FILE was saved by another program"
  said "F6 loads it; F11 replaces it, keeping it as $WORLD_FILE.bak"
  notice watch-outside-save "$NOTICE_RED"
  holds_crystal "$GAME/$RECOVERY"
  cmp -s "$GAME/$WORLD_FILE" "$WORK/other.dll" || fail "the other program's file was changed"
  press F11
  wait_for 60 test -f "$GAME/$WORLD_FILE.bak"
  cmp -s "$GAME/$WORLD_FILE.bak" "$WORK/other.dll" || fail "F11 did not keep the other version as $WORLD_FILE.bak"
  holds_crystal "$GAME/$WORLD_FILE"
  said "the version another program saved is kept as $WORLD_FILE.bak"
  end_with_escape
}

run_cases f6_without_file f11_makes_folder sigterm_makes_folder full_disk saved_elsewhere
echo "ok"
