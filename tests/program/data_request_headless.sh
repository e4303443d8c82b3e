#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/lib disable=SC2119
# Without a display nobody can answer the data request screen (missing tile graphics list),
# so orbix ends at once with exit code 0 and says why on standard error, with the dummy video
# driver. With no display at all and no driver chosen, orbix does not start (exit code 2,
# one line). The graphics list cannot be made there, so neither the graphics list nor the
# tile type list is written.
# shellcheck source=lib/session.sh
source "$(dirname "$0")/lib/session.sh" "$@"

GAME=$(copy_demo)
set_record "$GAME/_DATA/map.txt" TILEFILE 'NOWHERE\\gfxlist.txt'
grep -q $'^NOWHERE\\\\gfxlist.txt\r$' "$GAME/_DATA/map.txt" || fail "TILEFILE not set"
cp "$GAME/_DATA/types.txt" "$WORK/types-before.txt"

# run_headless WHAT ENV...: runs orbix with the environment changes; it must end by itself.
run_headless() {
  local what=$1
  shift
  (cd "$GAME" && exec env -u DISPLAY "$@" timeout 60 "$ORBIX") >"$WORK/orbix.stdout" 2>"$WORK/orbix.stderr"
  local status=$?
  [ "$status" -ne 124 ] || fail "$what: orbix still waited for an answer after 60 s"
  [ "$status" -eq 0 ] || fail "$what: exit code $status, expected 0"
  grep -q "NO GAMEDATA OR UNKNOWN DATA" "$WORK/orbix.stderr" || fail "$what: no request on standard error"
  note "$what: ended with exit code 0: $(head -n 1 "$WORK/orbix.stderr")"
}

run_headless "dummy video driver" SDL_VIDEODRIVER=dummy
(cd "$GAME" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 60 "$ORBIX") \
  >"$WORK/orbix.stdout" 2>"$WORK/orbix.stderr"
status=$?
[ "$status" -eq 2 ] || fail "no display: exit code $status, expected 2"
grep -q "^orbix: no display .*DISPLAY.*WAYLAND_DISPLAY" "$WORK/orbix.stderr" ||
  fail "no display: not said: $(cat "$WORK/orbix.stderr")"
note "no display: $(grep '^orbix:' "$WORK/orbix.stderr")"
cmp -s "$GAME/_DATA/types.txt" "$WORK/types-before.txt" || fail "the tile type list was rewritten"
[ ! -e "$GAME/_DATA/types.txt.bak" ] || fail "a backup of the tile type list was made"
note "the tile type list is untouched"
echo "ok"
