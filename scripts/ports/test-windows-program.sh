#!/usr/bin/env bash
# orbix.exe played as a player plays it, under Wine on a private Xvfb, on a scratch copy of
# the game data: the title shows, Space starts sector 1 (its banner and the ship), F9 opens
# the editor, a click in the palette and one in the world place a CRYSTAL, F11 saves the
# world to DEV\FDEVWORLD.dll with that object last, and Escape ends orbix with exit code 0.
# The steps and the measurements are those of the Linux whole-program tests
# (tests/program/lib/session.sh), with orbix.exe behind a small wrapper that starts it
# under Wine.
#
#   scripts/ports/test-windows-program.sh <orbix.exe> <game-data-dir>
#
# The game data is the package's (share/orbix of the staged package) or the checkout's demo/.
# ORBIX_WINE_PREFIX, when set, names a Wine prefix of the tests that is already made
# (test-windows.sh passes its own); otherwise a prefix is made in the scratch directory. A
# WINEPREFIX of the environment is never used: the player's own Wine keeps its settings.
exe=$(realpath "$1")
# shellcheck source=tests/program/lib/session.sh
source "$(dirname "$0")/../../tests/program/lib/session.sh" "$1" "$2"

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
make_prefix=0
if [ -n "${ORBIX_WINE_PREFIX:-}" ]; then
  export WINEPREFIX=$ORBIX_WINE_PREFIX
else
  export WINEPREFIX="$WORK/wine" WINEARCH=win64
  make_prefix=1
fi

# Wine's processes outlive the killed wrapper: the prefix's server ends them before the
# scratch directory (which may hold the prefix) goes.
trap 'wineserver -k 2>/dev/null; cleanup' EXIT

# session.sh starts "$ORBIX" with ORBIX_READY_FILE set to a path of this machine; orbix.exe
# reads it as a Windows path, and Wine's drive Z: is the machine's root.
ORBIX="$WORK/orbix-under-wine"
cat >"$ORBIX" <<EOF
#!/bin/sh
if [ -n "\${ORBIX_READY_FILE:-}" ]; then
  ORBIX_READY_FILE="Z:\$(printf '%s' "\$ORBIX_READY_FILE" | tr / '\\\\')"
  export ORBIX_READY_FILE
fi
exec wine "$exe" "\$@"
EOF
chmod +x "$ORBIX"

SHIP_HULL=206,222,230    # the commonest colour of ship.png
TYPE=19                  # CRYSTAL: picture 48 x 72
TYPE_PICTURE=crystal.png
PLACE_X=400 PLACE_Y=500
WORLD_FILE=DEV/FDEVWORLD.dll

# As start_game, with the prefix made once the display is there; Wine's first start of a
# program is slow, so the window gets longer than on Linux. The screen is larger than the
# Linux tests' one: on Windows the window's frame must fit on the screen too, and a window of
# the design size (1280 x 800) keeps the measured positions those of the design.
start_display 1600x1200
if [ "$make_prefix" = 1 ]; then
  wineboot -i >/dev/null 2>&1
  wineserver -w
fi
GAME="$WORK/game"
cp -r "$(realpath "$2")" "$GAME" || fail "could not copy the game data to $GAME"
start_orbix "$GAME"
wait_window '^orBix$' 180
read -r WIDTH HEIGHT < <(window_size "$WINDOW")
note "window $WINDOW, $WIDTH x $HEIGHT"
[ "$WIDTH $HEIGHT" = "1280 800" ] ||
  fail "the window is $WIDTH x $HEIGHT, expected the design size 1280 x 800"
focus_window $(( WIDTH - 8 )) $(( HEIGHT - 8 ))

# --- the title ---
wait_title
note "title lines from y $TITLE_TOP"
expect_at_least "logo colours found at (280, 84), percent" \
  "$(picture_shown "$TITLE_SHOT" 280 84 "$GAME/GFX/logo.png")" 60

# --- Space: sector 1 ---
start_level_one
expect_at_most "logo colours left in sector 1, percent" \
  "$(picture_shown "$LEVEL_SHOT" 280 84 "$GAME/GFX/logo.png")" 20
hull=$(colour_blob "$LEVEL_SHOT" "${WIDTH}x$(( HEIGHT - 64 ))+0+64" "$SHIP_HULL" 3%)
read -r ship_x ship_y ship_area <<<"$hull"
note "ship's hull at (${ship_x:-?}, ${ship_y:-?}), ${ship_area:-0} pixels"
expect_at_least "ship's hull pixels in sector 1" "${ship_area:-0}" 40

# --- F9, place, F11 ---
level_records=$(grep -c $'^TILE\r$' "$GAME/LEVELS/LEVEL1.dll")
open_editor
note "the editor's palette shows"
# The brush drawn at the pointer would cover what is measured.
park() {
  local ox oy
  read -r ox oy < <(window_origin "$WINDOW")
  xdotool mousemove $(( ox + WIDTH - 8 )) $(( oy + HEIGHT - 8 ))
  sleep "$GAP"
}
park
expect_at_most "the object's colours at ($PLACE_X, $PLACE_Y) before placing it, percent" \
  "$(picture_shown "$(shoot unplaced)" "$PLACE_X" "$PLACE_Y" "$GAME/GFX/$TYPE_PICTURE")" 20
place_type "$TYPE" "$PLACE_X" "$PLACE_Y"
park
expect_at_least "the placed object's colours at ($PLACE_X, $PLACE_Y), percent" \
  "$(picture_shown "$(shoot placed)" "$PLACE_X" "$PLACE_Y" "$GAME/GFX/$TYPE_PICTURE")" 60

save_placed_world "$WORLD_FILE" "$level_records" "$TYPE" "$TYPE_PICTURE" "$PLACE_X" "$PLACE_Y"
! grep -q $'\r\r' "$GAME/$WORLD_FILE" || fail "the saved world has CR CR line ends"

# --- Escape ---
# As end_with_escape, without its 3 s limit: under Wine the time to end includes Wine's own
# teardown of the process, which says nothing of orbix on Windows.
focus_window
press Escape
wait_exit 30 || fail "orbix.exe still running 30 s after Escape"
note "orbix.exe ended $EXIT_SECONDS s after Escape was let go, exit code $ORBIX_STATUS"
[ "$ORBIX_STATUS" -eq 0 ] || fail "exit code $ORBIX_STATUS after Escape, expected 0"
echo "ok"
