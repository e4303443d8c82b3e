#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/lib disable=SC2119
# Docks tie a window to its launcher by the window's class: the game's window has the class
# that the desktop entry names in StartupWMClass, whatever the program's file is called.
# shellcheck source=lib/session.sh
source "$(dirname "$0")/lib/session.sh" "$@"

entry=$(sed -n 's/^StartupWMClass=//p' "$SOURCE_DIR/packaging/org.orbix.orbix.desktop")
[ -n "$entry" ] || fail "the desktop entry has no StartupWMClass"
unset SDL_VIDEO_X11_WMCLASS
# Under another file name too: the class is the program's, not its file's.
cp "$ORBIX" "$WORK/game-of-another-name"
ORBIX=$WORK/game-of-another-name
start_game
class=$(xprop -id "$WINDOW" WM_CLASS | sed -n 's/.*= "\(.*\)", "\(.*\)"$/\2/p')
note "window class '$class', desktop entry's StartupWMClass '$entry'"
[ "$class" = "$entry" ] || fail "the window's class is '$class', the desktop entry says '$entry'"
end_with_escape
