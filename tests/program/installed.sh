#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/lib
# The installed game (cmake --install into a scratch prefix), started with no arguments from
# a directory without a data set: it runs on a per-user copy under ~/.local/share/orbix and
# never writes into the installed tree; a newer installed version brings the copy up to date
# but keeps every file the player changed, and a copy that fails part way is not marked
# complete. The installed files validate, the manual page shows, and the checker finds
# nothing wrong with the installed game.
# shellcheck source=lib/session.sh
source "$(dirname "$0")/lib/session.sh" "$@"
# shellcheck source=lib/installed.sh
source "$(dirname "$0")/lib/installed.sh"

BUILD=$(dirname "$ORBIX")
PREFIX="$WORK/prefix"
cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" 2>&1 || fail "cmake --install failed: $(tail -n 5 "$WORK/install.log")"
for f in games/orbix share/orbix/_DATA/ini.txt share/applications/org.orbix.orbix.desktop \
         share/metainfo/org.orbix.orbix.metainfo.xml share/icons/hicolor/256x256/apps/org.orbix.orbix.png \
         share/icons/hicolor/48x48/apps/org.orbix.orbix.png; do
  [ -f "$PREFIX/$f" ] || fail "cmake --install did not install $f"
done
[ -e "$PREFIX/share/orbix/make" ] && fail "the data's generator scripts were installed"
desktop-file-validate "$PREFIX/share/applications/org.orbix.orbix.desktop" || fail "desktop entry does not validate"
appstreamcli validate --no-net "$PREFIX/share/metainfo/org.orbix.orbix.metainfo.xml" >"$WORK/appstream.log" 2>&1 ||
  fail "AppStream metadata does not validate: $(cat "$WORK/appstream.log")"
# The manual page: shown by man, with the options, keys, files, environment and exit status.
MANPATH="$PREFIX/share/man" MANWIDTH=100 man orbix >"$WORK/man.txt" 2>"$WORK/man.log" || fail "man orbix: $(cat "$WORK/man.log")"
for section in OPTIONS KEYS FILES ENVIRONMENT "EXIT STATUS" --music-volume orbix.conf; do
  grep -q -- "$section" "$WORK/man.txt" || fail "the manual page lacks $section"
done
# The licence situation in the same words in COPYING, the manual page and the metadata.
STATEMENT=$(grep 'All rights reserved' "$SOURCE_DIR/COPYING")
squeeze() { tr -s ' \n' '  ' | sed 's/- //g'; }
for where in "$WORK/man.txt" "$PREFIX/share/metainfo/org.orbix.orbix.metainfo.xml" \
             "$PREFIX/share/doc/orbix/copyright" "$SOURCE_DIR/README.md"; do
  squeeze <"$where" | grep -qF "$STATEMENT" || fail "$where does not state the rights as COPYING does"
done
note "installed; desktop entry and AppStream metadata validate; man orbix shows the manual"

"$PREFIX/games/orbix" --check "$PREFIX/share/orbix" >"$WORK/check.log" 2>&1 || fail "orbix --check on the installed game: $(cat "$WORK/check.log")"

INSTALLED_SUMS=$(tree_sums "$PREFIX")
HOME_DIR="$WORK/home"
COPY="$HOME_DIR/.local/share/orbix"

# First start: the copy is made and the game starts on it.
run_installed "$PREFIX/games/orbix" "$WORK/elsewhere" "$COPY" HOME="$HOME_DIR"
[ -f "$COPY/_DATA/ini.txt" ] || fail "no per-user copy of the game in $COPY"
[ -z "$(ls -A "$WORK/elsewhere")" ] || fail "the installed orbix wrote into the directory it was started in"
[ "$(tree_sums "$PREFIX")" = "$INSTALLED_SUMS" ] || fail "the installed tree changed"
note "first start: copy made in $COPY, installed tree unchanged"

# A new version: the installed tree changes (an update of the package does that), the
# player has edited a level and the application settings. Edited files are kept with the new
# version's beside them as <name>.new, an untouched file is replaced, a file the new version
# drops is left in the copy.
cp "$PREFIX/share/orbix/LEVELS/LEVEL1.dll" "$WORK/level1.before"
printf 'ENGINETILEINFOEND\r\n' >"$COPY/DEV/FDEVWORLD.dll"
printf 'TILE\r\n' >"$COPY/LEVELS/LEVEL1.recovered.dll"
printf 'my own world\r\n' >"$COPY/LEVELS/LEVEL1.dll"
printf 'WINDOWMODE\r\n{\r\n1\r\n}\r\n' >>"$COPY/_DATA/app.txt"   # the player's edit
cp "$COPY/_DATA/app.txt" "$WORK/app.edited"
printf '\r\n' >>"$PREFIX/share/orbix/LEVELS/LEVEL1.dll"
printf '\r\n' >>"$PREFIX/share/orbix/_DATA/app.txt"
UNTOUCHED=$(cd "$PREFIX/share/orbix/LEVELS" && printf '%s\n' * | grep -v '^LEVEL1\.dll$' | head -n 1)
printf '\r\n' >>"$PREFIX/share/orbix/LEVELS/$UNTOUCHED"
DROPPED=$(cd "$PREFIX/share/orbix/LEVELS" && printf '%s\n' * | grep -v "^LEVEL1\.dll\$\|^$UNTOUCHED\$" | head -n 1)
[ -n "$DROPPED" ] || fail "the shipped game has too few level files for this test"
cp "$COPY/LEVELS/$DROPPED" "$WORK/dropped.before"
mv "$PREFIX/share/orbix/LEVELS/$DROPPED" "$WORK/dropped.installed"
echo 0.0.1 >"$COPY/.orbix-version"
INSTALLED_SUMS=$(tree_sums "$PREFIX")
run_installed "$PREFIX/games/orbix" "$WORK/elsewhere" "$COPY" HOME="$HOME_DIR"
[ "$(cat "$COPY/LEVELS/LEVEL1.dll")" = $'my own world\r' ] || fail "the update replaced the player's level"
cmp -s "$COPY/LEVELS/LEVEL1.dll.new" "$PREFIX/share/orbix/LEVELS/LEVEL1.dll" || fail "no LEVEL1.dll.new beside the player's level"
cmp -s "$COPY/_DATA/app.txt" "$WORK/app.edited" || fail "the update replaced the player's app.txt"
cmp -s "$COPY/_DATA/app.txt.new" "$PREFIX/share/orbix/_DATA/app.txt" || fail "no app.txt.new beside the player's app.txt"
cmp -s "$COPY/LEVELS/$UNTOUCHED" "$PREFIX/share/orbix/LEVELS/$UNTOUCHED" || fail "the untouched $UNTOUCHED was not updated"
[ ! -e "$COPY/LEVELS/$UNTOUCHED.new" ] || fail "a .new file beside the untouched $UNTOUCHED"
cmp -s "$COPY/LEVELS/$DROPPED" "$WORK/dropped.before" || fail "the update touched $DROPPED, which the new version dropped"
[ "$(cat "$COPY/DEV/FDEVWORLD.dll")" = $'ENGINETILEINFOEND\r' ] || fail "the update replaced the user's editor world"
[ -f "$COPY/LEVELS/LEVEL1.recovered.dll" ] || fail "the update removed a recovery file"
[ "$(cat "$COPY/.orbix-version")" != 0.0.1 ] || fail "the copy's version was not brought up to date"
for named in LEVELS/LEVEL1.dll.new _DATA/app.txt.new; do
  grep -qF "$named" "$WORK/orbix.stderr" || fail "no line on standard error names $named"
done
[ "$(tree_sums "$PREFIX")" = "$INSTALLED_SUMS" ] || fail "the update changed the installed tree"
mv "$WORK/dropped.installed" "$PREFIX/share/orbix/LEVELS/$DROPPED"
INSTALLED_SUMS=$(tree_sums "$PREFIX")
note "update: edited LEVEL1.dll and app.txt kept with .new beside, $UNTOUCHED replaced, $DROPPED left alone"

# Run as a user who cannot read part of the installed tree: the copy fails, the message
# names the directory and the system's reason, the copy is not stamped; once the tree can
# be read again, the next start completes it.
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
  chmod 755 "$WORK"
  chmod -R a+rX "$PREFIX"
  chmod 700 "$PREFIX/share/orbix/LEVELS"
  OTHER_HOME="$WORK/other-home"
  mkdir -p "$OTHER_HOME" "$WORK/elsewhere"
  chown 65534:65534 "$OTHER_HOME"
  (cd "$WORK/elsewhere" && env -u XDG_DATA_HOME HOME="$OTHER_HOME" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
     setpriv --reuid=65534 --regid=65534 --clear-groups timeout 60 "$PREFIX/games/orbix") \
     >"$WORK/orbix.stdout" 2>"$WORK/orbix.stderr"
  status=$?
  [ "$status" -eq 1 ] || fail "exit code $status for a copy that could not be made, expected 1"
  grep -qF "share/orbix/LEVELS" "$WORK/orbix.stderr" || fail "the message does not name the unreadable directory"
  grep -qF "Permission denied" "$WORK/orbix.stderr" || fail "the message does not give the system's reason"
  [ ! -e "$OTHER_HOME/.local/share/orbix/.orbix-version" ] || fail "a copy that failed part way was stamped complete"
  note "unreadable LEVELS: $(head -n 1 "$WORK/orbix.stderr")"
  chmod 755 "$PREFIX/share/orbix/LEVELS"
  printf '#!/bin/sh\nexec setpriv --reuid=65534 --regid=65534 --clear-groups "%s"\n' "$PREFIX/games/orbix" >"$WORK/as-nobody"
  chmod 755 "$WORK/as-nobody"
  run_installed "$WORK/as-nobody" "$WORK/elsewhere" "$OTHER_HOME/.local/share/orbix" HOME="$OTHER_HOME"
  [ -f "$OTHER_HOME/.local/share/orbix/LEVELS/LEVEL1.dll" ] || fail "the next start did not complete the copy"
  [ -f "$OTHER_HOME/.local/share/orbix/.orbix-version" ] || fail "the completed copy was not stamped"
  note "the next start, with the tree readable again, completed the copy"
fi

# Starts at once on a fresh home (a double click, a launcher started twice): every one of
# them runs the game on a complete copy.
for starts in 2 4 8; do
  AT_ONCE_HOME="$WORK/at-once-$starts"
  AT_ONCE_COPY="$AT_ONCE_HOME/.local/share/orbix"
  mkdir -p "$AT_ONCE_HOME" "$WORK/elsewhere"
  pids=()
  mkdir -p "$WORK/at-once-ready-$starts"
  for i in $(seq "$starts"); do
    (cd "$WORK/elsewhere" && exec env -u XDG_DATA_HOME HOME="$AT_ONCE_HOME" SDL_VIDEODRIVER=dummy \
       SDL_AUDIODRIVER=dummy ORBIX_READY_FILE="$WORK/at-once-ready-$starts/$i" "$PREFIX/games/orbix") \
       >"$WORK/at-once-$i.stdout" 2>"$WORK/at-once-$i.stderr" &
    pids+=($!)
  done
  # Every start runs the game: its first frame made (the ready file), still running.
  for i in $(seq "$starts"); do
    for attempt in $(seq 600); do
      [ -e "$WORK/at-once-ready-$starts/$i" ] && break
      kill -0 "${pids[$((i - 1))]}" 2>/dev/null || break
      sleep 0.1
    done
    kill -0 "${pids[$((i - 1))]}" 2>/dev/null ||
      fail "$starts starts at once: start $i ended early: $(cat "$WORK/at-once-$i.stderr")"
    [ -e "$WORK/at-once-ready-$starts/$i" ] || fail "$starts starts at once: start $i made no first frame within 60 s"
  done
  for i in $(seq "$starts"); do
    kill -TERM "${pids[$((i - 1))]}"
    wait "${pids[$((i - 1))]}"
    status=$?
    [ "$status" -eq 0 ] || fail "$starts starts at once: start $i exit code $status: $(cat "$WORK/at-once-$i.stderr")"
  done
  (cd "$PREFIX/share/orbix" && find . -type f) | while read -r file; do
    cmp -s "$PREFIX/share/orbix/$file" "$AT_ONCE_COPY/$file" || fail "$starts starts at once: $file not copied whole"
  done || exit 1
  [ -z "$(find "$AT_ONCE_COPY" -name '*tmp*')" ] || fail "$starts starts at once: temporary files left: $(find "$AT_ONCE_COPY" -name '*tmp*')"
  note "$starts starts at once: every one ran the game on a complete copy"
done

# The same version again leaves a changed game file alone.
printf 'changed\r\n' >"$COPY/LEVELS/LEVEL1.dll"
run_installed "$PREFIX/games/orbix" "$WORK/elsewhere" "$COPY" HOME="$HOME_DIR"
[ "$(cat "$COPY/LEVELS/LEVEL1.dll")" = $'changed\r' ] || fail "the copy was refreshed although the version is the same"

# Started inside the installed game itself, it still runs on the copy.
run_installed "$PREFIX/games/orbix" "$PREFIX/share/orbix" "$COPY" HOME="$HOME_DIR"
[ "$(tree_sums "$PREFIX")" = "$INSTALLED_SUMS" ] || fail "started inside it, orbix changed the installed tree"

# XDG_DATA_HOME, when set, is where the copy goes.
run_installed "$PREFIX/games/orbix" "$WORK/elsewhere" "$WORK/xdg/orbix" HOME="$WORK/nohome" XDG_DATA_HOME="$WORK/xdg"
[ -e "$WORK/nohome" ] && fail "the copy went to HOME although XDG_DATA_HOME is set"
[ "$(tree_sums "$PREFIX")" = "$INSTALLED_SUMS" ] || fail "the installed tree changed"
note "XDG_DATA_HOME honoured; the installed tree never changed"
