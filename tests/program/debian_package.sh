#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/lib
# The Debian package that CPack makes of the install: lintian finds no error or warning in
# it (its pedantic notes are printed), the program is in /usr/games with its debug symbols in
# a package beside it; it holds the game, the desktop entry, icons and AppStream metadata,
# declares its library dependencies, and the game starts (headless) from the tree that
# dpkg -x unpacks into a scratch root.
# shellcheck source=lib/session.sh
source "$(dirname "$0")/lib/session.sh" "$@"
# shellcheck source=lib/installed.sh
source "$(dirname "$0")/lib/installed.sh"

BUILD=$(dirname "$ORBIX")
(cd "$WORK" && cpack --config "$BUILD/CPackConfig.cmake" -G DEB -B "$WORK/package") >"$WORK/cpack.log" 2>&1 ||
  fail "cpack failed: $(tail -n 20 "$WORK/cpack.log")"
DEB=$(find "$WORK/package" -maxdepth 1 -name '*.deb' 2>/dev/null | sort | head -n 1)
[ -n "$DEB" ] || fail "cpack made no .deb: $(tail -n 20 "$WORK/cpack.log")"
note "package: $(basename "$DEB")"
depends=$(dpkg-deb -f "$DEB" Depends)
note "Depends: $depends"
for lib in libsdl2 libopenmpt libfreetype; do
  echo "$depends" | grep -q "$lib" || fail "the package does not depend on $lib"
done

# What a distribution checks first: lintian finds no error and no warning. One run prints
# the pedantic notes too (they do not fail it).
lintian --pedantic --info --fail-on error,warning "$DEB" >"$WORK/lintian.log" 2>&1 ||
  fail "lintian on $(basename "$DEB"): $(cat "$WORK/lintian.log")"
sed 's/^/    /' "$WORK/lintian.log"
[ "$(dpkg-deb -f "$DEB" Section)" = games ] || fail "the package's section is not games"
dpkg-deb -c "$DEB" >"$WORK/contents" || fail "dpkg-deb -c failed"
grep -q ' ./usr/games/orbix$' "$WORK/contents" || fail "the program is not in /usr/games"
ls "$WORK"/package/orbix-dbgsym_*.ddeb >/dev/null 2>&1 || fail "no debug symbols package beside the package"

ROOT="$WORK/root"
dpkg -x "$DEB" "$ROOT" || fail "dpkg -x failed"
for f in usr/games/orbix usr/share/orbix/_DATA/ini.txt usr/share/applications/org.orbix.orbix.desktop \
         usr/share/metainfo/org.orbix.orbix.metainfo.xml usr/share/icons/hicolor/64x64/apps/org.orbix.orbix.png; do
  [ -f "$ROOT/$f" ] || fail "the package lacks /$f"
done
desktop-file-validate "$ROOT/usr/share/applications/org.orbix.orbix.desktop" || fail "desktop entry does not validate"
appstreamcli validate --no-net "$ROOT/usr/share/metainfo/org.orbix.orbix.metainfo.xml" >"$WORK/appstream.log" 2>&1 ||
  fail "AppStream metadata does not validate: $(cat "$WORK/appstream.log")"

PACKAGE_SUMS=$(tree_sums "$ROOT")
run_installed "$ROOT/usr/games/orbix" "$WORK/elsewhere" "$WORK/home/.local/share/orbix" HOME="$WORK/home"
[ -z "$(ls -A "$WORK/elsewhere")" ] || fail "the packaged orbix wrote into the directory it was started in"
[ "$(tree_sums "$ROOT")" = "$PACKAGE_SUMS" ] || fail "the unpacked package tree changed"
note "the packaged game started from $ROOT/usr/games and wrote only its per-user copy"
