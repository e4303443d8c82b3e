#!/usr/bin/env bash
# The editor's recovery file cannot be written where the game keeps it: DEV\FDEVWORLD.recovered.dll
# is a link planted to a file outside the data set (written through, it would overwrite that
# file). At the end with unsaved work, the world goes to orbix-recovered in the player's data
# folder ($XDG_DATA_HOME) instead, and standard error names the place it is really in, then
# and at the next start; the file outside stays as it was, and the link is never named as
# holding the work.
source "$(dirname "$0")/lib/session.sh" "$@"
source "$(dirname "$0")/lib/unprivileged.sh"

TYPE=19   # CRYSTAL: picture 48 x 72
RECOVERY=DEV/FDEVWORLD.recovered.dll

GAME=$(copy_demo)
mkdir -p "$WORK/outside" "$WORK/data-home"
printf 'victim\r\n' >"$WORK/outside/victim.dll"
ln -s "$WORK/outside/victim.dll" "$GAME/$RECOVERY"
as_designer "$GAME" "$WORK/data-home"
title_records=$(grep -c $'^TILE\r$' "$GAME/LEVELS/LEVEL0.dll")
ELSEWHERE="$WORK/data-home/orbix-recovered/FDEVWORLD.recovered.dll"

start_display
AS_DESIGNER=("${AS_DESIGNER[@]}" env XDG_DATA_HOME="$WORK/data-home")
start_as_designer "$GAME"
open_editor
place_type $TYPE 400 500
end_with_escape

[ "$(cat "$WORK/outside/victim.dll")" = $'victim\r' ] || fail "the file outside the data set was written"
[ -L "$GAME/$RECOVERY" ] || fail "the planted link was replaced"
[ -f "$ELSEWHERE" ] || fail "no $ELSEWHERE: $(cat "$WORK/orbix.stderr")"
records=$(grep -c $'^TILE\r$' "$ELSEWHERE")
[ "$records" -eq $(( title_records + 1 )) ] || fail "$records records kept, expected $(( title_records + 1 ))"
grep -q "^orbix: the editor's unsaved world is kept in $ELSEWHERE\$" "$WORK/orbix.stderr" ||
  fail "the place it is kept in is not named: $(cat "$WORK/orbix.stderr")"
! grep -q "kept in .*$GAME/$RECOVERY" "$WORK/orbix.stderr" || fail "the data set's recovery file is named as kept"
note "$(grep "kept in" "$WORK/orbix.stderr")"

# The next start points at the work where it is, never at the planted link.
start_as_designer "$GAME"
grep -q "^orbix: the editor's unsaved world is kept in $ELSEWHERE\$" "$WORK/orbix.stderr" ||
  fail "the next start does not name $ELSEWHERE: $(cat "$WORK/orbix.stderr")"
! grep -q "kept in .*$GAME/$RECOVERY" "$WORK/orbix.stderr" || fail "the next start names the planted link"
end_with_escape
note "the next start names it again"
echo "ok"
