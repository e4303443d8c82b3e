#!/usr/bin/env bash
# The installed game (cmake --install into a scratch prefix), started with no arguments from
# a directory without a data set: it runs on a per-user copy under ~/.local/share/orbix and
# never writes into the installed tree; a newer installed version refreshes the copy but
# keeps the user's editor worlds and recovery files. The installed files validate, and the
# checker finds nothing wrong with the installed game.
source "$(dirname "$0")/lib/session.sh" "$@"
source "$(dirname "$0")/lib/installed.sh"

BUILD=$(dirname "$ORBIX")
PREFIX="$WORK/prefix"
cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" 2>&1 || fail "cmake --install failed: $(tail -n 5 "$WORK/install.log")"
for f in bin/orbix share/orbix/_DATA/ini.txt share/applications/org.orbix.orbix.desktop \
         share/metainfo/org.orbix.orbix.metainfo.xml share/icons/hicolor/256x256/apps/org.orbix.orbix.png \
         share/icons/hicolor/48x48/apps/org.orbix.orbix.png; do
  [ -f "$PREFIX/$f" ] || fail "cmake --install did not install $f"
done
[ -e "$PREFIX/share/orbix/make" ] && fail "the data's generator scripts were installed"
desktop-file-validate "$PREFIX/share/applications/org.orbix.orbix.desktop" || fail "desktop entry does not validate"
appstreamcli validate --no-net "$PREFIX/share/metainfo/org.orbix.orbix.metainfo.xml" >"$WORK/appstream.log" 2>&1 ||
  fail "AppStream metadata does not validate: $(cat "$WORK/appstream.log")"
note "installed; desktop entry and AppStream metadata validate"

"$PREFIX/bin/orbix" --check "$PREFIX/share/orbix" >"$WORK/check.log" 2>&1 || fail "orbix --check on the installed game: $(cat "$WORK/check.log")"

INSTALLED_SUMS=$(tree_sums "$PREFIX")
HOME_DIR="$WORK/home"
COPY="$HOME_DIR/.local/share/orbix"

# First start: the copy is made and the game starts on it.
run_installed "$PREFIX/bin/orbix" "$WORK/elsewhere" "$COPY" HOME="$HOME_DIR"
[ -f "$COPY/_DATA/ini.txt" ] || fail "no per-user copy of the game in $COPY"
[ -z "$(ls -A "$WORK/elsewhere")" ] || fail "the installed orbix wrote into the directory it was started in"
[ "$(tree_sums "$PREFIX")" = "$INSTALLED_SUMS" ] || fail "the installed tree changed"
note "first start: copy made in $COPY, installed tree unchanged"

# The user's own files, a damaged game file, and an older version's stamp: the next start
# refreshes the game files and keeps the user's.
printf 'ENGINETILEINFOEND\r\n' >"$COPY/DEV/FDEVWORLD.dll"
printf 'TILE\r\n' >"$COPY/LEVELS/LEVEL1.recovered.dll"
printf 'broken\r\n' >"$COPY/LEVELS/LEVEL1.dll"
echo 0.0.1 >"$COPY/.orbix-version"
run_installed "$PREFIX/bin/orbix" "$WORK/elsewhere" "$COPY" HOME="$HOME_DIR"
cmp -s "$COPY/LEVELS/LEVEL1.dll" "$PREFIX/share/orbix/LEVELS/LEVEL1.dll" || fail "a newer version did not refresh the copy's level"
[ "$(cat "$COPY/DEV/FDEVWORLD.dll")" = $'ENGINETILEINFOEND\r' ] || fail "the refresh replaced the user's editor world"
[ -f "$COPY/LEVELS/LEVEL1.recovered.dll" ] || fail "the refresh removed a recovery file"
[ "$(cat "$COPY/.orbix-version")" != 0.0.1 ] || fail "the copy's version was not brought up to date"
note "newer version: game files refreshed, editor world and recovery file kept"

# The same version again leaves a changed game file alone.
printf 'changed\r\n' >"$COPY/LEVELS/LEVEL1.dll"
run_installed "$PREFIX/bin/orbix" "$WORK/elsewhere" "$COPY" HOME="$HOME_DIR"
[ "$(cat "$COPY/LEVELS/LEVEL1.dll")" = $'changed\r' ] || fail "the copy was refreshed although the version is the same"

# Started inside the installed game itself, it still runs on the copy.
run_installed "$PREFIX/bin/orbix" "$PREFIX/share/orbix" "$COPY" HOME="$HOME_DIR"
[ "$(tree_sums "$PREFIX")" = "$INSTALLED_SUMS" ] || fail "started inside it, orbix changed the installed tree"

# XDG_DATA_HOME, when set, is where the copy goes.
run_installed "$PREFIX/bin/orbix" "$WORK/elsewhere" "$WORK/xdg/orbix" HOME="$WORK/nohome" XDG_DATA_HOME="$WORK/xdg"
[ -e "$WORK/nohome" ] && fail "the copy went to HOME although XDG_DATA_HOME is set"
[ "$(tree_sums "$PREFIX")" = "$INSTALLED_SUMS" ] || fail "the installed tree changed"
note "XDG_DATA_HOME honoured; the installed tree never changed"
