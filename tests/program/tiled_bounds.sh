#!/usr/bin/env bash
# Tiled maps from anyone, read and written by --import-tiled, --export-tiled and --watch.
# memory: each reader (a JSON map, a TMX map, a TSX or JSON tileset named a thousand times)
#   runs in a fixed address space (ulimit -v) on maps made to ask for as much memory as their
#   bytes can, and refuses each in one line naming the file and the limit (exit 2), while
#   large maps of the usual kind are read in the same space.
# confinement: links and names that lead a write out of the data set or the maps folder, or
#   onto a file that is no level, are each refused in one named line, and nothing outside the
#   data set changes.
# watch: the game under --watch learns the levels of the project's maps without reading them
#   whole (a 12 MB map, or a 12 MB project, grows it by little more than their bytes), refuses a map whose level is a descriptor or lies
#   outside, and a saved map too large to read is refused by the import, the game playing on.
source "$(dirname "$0")/lib/session.sh" "$@"

BUDGET_KB=$(( 1024 * 1024 ))   # the address space of each command
MAPS_PY="$(dirname "$0")/lib/hostile_maps.py"

# new_game DIR: a small data set with its levels exported as Tiled maps under maps/.
new_game() {
  "$ORBIX" --new-game "$1" >/dev/null 2>"$WORK/new-game.err" || fail "--new-game: $(cat "$WORK/new-game.err")"
}

hostile() { python3 "$MAPS_PY" "$@" || fail "could not make the map $2"; }

# What lies in a folder: every path with its type, size and contents.
folder_state() {
  (cd "$1" && find . -print0 | sort -z | xargs -0 stat -c '%n %F %s' &&
     find . -type f -print0 | sort -z | xargs -0 -r md5sum)
}

# bounded NAME STATUS PATTERN COMMAND...: runs orbix with the arguments in the data set under
# the memory budget; its exit code must be STATUS and its standard error match PATTERN.
bounded() {
  local name=$1 expected=$2 pattern=$3 status
  shift 3
  (ulimit -v "$BUDGET_KB" && cd "$GAME" && exec "$ORBIX" "$@") >/dev/null 2>"$WORK/$name.err"
  status=$?
  grep -Eq "bad_alloc|terminate called|out of memory" "$WORK/$name.err" &&
    fail "$name: memory ran out: $(head -c 300 "$WORK/$name.err")"
  [ "$status" -eq "$expected" ] ||
    fail "$name: exit code $status, expected $expected: $(head -c 300 "$WORK/$name.err")"
  grep -Eq -- "$pattern" "$WORK/$name.err" || fail "$name: standard error does not say /$pattern/: $(head -c 300 "$WORK/$name.err")"
  note "$name: exit code $status; $(grep -m1 -E -- "$pattern" "$WORK/$name.err" | cut -c1-160)"
}

case_memory() {
  GAME="$WORK/game"
  new_game "$GAME"
  hostile json-objects "$WORK/objects.json"
  hostile tmx-objects "$WORK/objects.tmx"
  hostile tsx "$GAME/maps/tileset.tsx" $(( 700 * 1024 ))
  hostile tmx-tileset-times "$GAME/maps/tileset-times.tmx" 1000
  hostile json-tileset "$GAME/maps/tileset.json" $(( 700 * 1024 ))
  hostile json-tileset-times "$GAME/maps/tileset-times.json" 1000
  hostile tmx-usual "$WORK/usual.tmx" $(( 10 * 1000 * 1000 ))
  hostile json-usual "$WORK/usual.json" $(( 10 * 1000 * 1000 ))
  note "maps: $(cd "$WORK" && stat -c '%n %s' objects.json objects.tmx game/maps/tileset-times.tmx game/maps/tileset.tsx | paste -sd ' ')"
  local level before
  level=$(md5sum <"$GAME/LEVELS/LEVEL1.dll")
  local limit="it needs more memory than the [0-9]+ MiB a map may take"
  bounded json_map 2 "^orbix: .*objects.json: $limit" --import-tiled "$WORK/objects.json" LEVELS/LEVEL1.dll
  bounded tmx_map 2 "^orbix: .*objects.tmx: $limit" --import-tiled "$WORK/objects.tmx" LEVELS/LEVEL1.dll
  bounded tsx_times 2 "^orbix: maps/tileset-times.tmx: $limit" --import-tiled maps/tileset-times.tmx LEVELS/LEVEL1.dll
  bounded json_tileset_times 2 "^orbix: maps/tileset-times.json: $limit" --import-tiled maps/tileset-times.json LEVELS/LEVEL1.dll
  [ "$(md5sum <"$GAME/LEVELS/LEVEL1.dll")" = "$level" ] || fail "a refused map changed the level"
  # Maps of the usual kind, as large, are read (objects past the table are left out: 1).
  bounded usual_tmx 1 "lie beyond the data set's object table" --import-tiled "$WORK/usual.tmx" LEVELS/LEVEL1.dll --force
  bounded usual_json 1 "lie beyond the data set's object table" --import-tiled "$WORK/usual.json" LEVELS/LEVEL1.dll --force
  [ "$(md5sum <"$GAME/LEVELS/LEVEL1.dll")" != "$level" ] || fail "the usual map was not written into the level"
}

# --- confinement: each case changes the data set in $GAME, aiming at $OUTSIDE; the table
# gives the command run then, its exit code and what it must say -------------------------------

confine_levels_link_out() { mv "$GAME/LEVELS" "$OUTSIDE/LEVELS" && ln -s ../outside/LEVELS "$GAME/LEVELS"; }
confine_level_file_link_out() {
  printf 'victim\r\n' >"$OUTSIDE/victim.dll"
  ln -sf ../../outside/victim.dll "$GAME/LEVELS/LEVEL1.dll"
}
confine_descriptor_target() { :; }
confine_not_a_level() { :; }
confine_previews_link_out() {
  rm -rf "$GAME/maps/previews" && mkdir "$OUTSIDE/previews" && ln -s ../../outside/previews "$GAME/maps/previews"
}
confine_project_link_out() { ln -sf ../../outside/victim.txt "$GAME/maps/orbix.tiled-project"; }
confine_map_link_out() { ln -sf ../../outside/victim.txt "$GAME/maps/level1.tmx"; }

IMPORT="--import-tiled maps/level1.tmx"
EXPORT="--export-tiled LEVELS/LEVEL1.dll maps/level1.tmx"
CONFINEMENT=(
  "levels_link_out|$IMPORT LEVELS/LEVEL1.dll|2|^orbix: LEVELS/LEVEL1.dll: cannot be written: its folder lies outside .*; nothing written$"
  "level_file_link_out|$IMPORT LEVELS/LEVEL1.dll|2|^orbix: LEVELS/LEVEL1.dll: cannot be written: it is a link that leads outside"
  "descriptor_target|$IMPORT TYPES/STAR.dll|2|^orbix: TYPES/STAR.dll: cannot be written: it is no level file of the data set"
  "not_a_level|$IMPORT _DATA/ini.txt|2|^orbix: _DATA/ini.txt: cannot be written: it is no level file"
  "previews_link_out|$EXPORT|1|^orbix: maps/level1.tmx: no previews written \(.*previews: its folder lies outside .*/maps\)"
  "project_link_out|$EXPORT|1|orbix.tiled-project: cannot be written: it is a link that leads outside"
  "map_link_out|$EXPORT|2|^orbix: maps/level1.tmx: cannot be written: it is a link that leads outside"
)

case_confinement() {
  local entry name command expected pattern before types status
  for entry in "${CONFINEMENT[@]}"; do
    IFS='|' read -r name command expected pattern <<<"$entry"
    local dir="$WORK/$name" err="$WORK/$name.err"
    mkdir -p "$dir/outside"
    GAME="$dir/game" OUTSIDE="$dir/outside"
    new_game "$GAME"
    printf 'victim\r\n' >"$OUTSIDE/victim.txt"
    "confine_$name"
    before=$(folder_state "$OUTSIDE")
    types=$(folder_state "$GAME/TYPES")
    # shellcheck disable=SC2086 # the command's words
    (cd "$GAME" && exec "$ORBIX" $command) >/dev/null 2>"$err"
    status=$?
    [ "$status" -eq "$expected" ] || fail "$name: exit code $status, expected $expected: $(cat "$err")"
    grep -Eq -- "$pattern" "$err" || fail "$name: standard error does not say /$pattern/: $(cat "$err")"
    [ "$(folder_state "$OUTSIDE")" = "$before" ] || fail "$name: something outside the data set changed"
    [ "$(folder_state "$GAME/TYPES")" = "$types" ] || fail "$name: a descriptor changed"
    note "$name: exit code $status; $(grep -m1 -E -- "$pattern" "$err" | cut -c1-170)"
  done
}

peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status" 2>/dev/null; }

case_watch() {
  GAME="$WORK/game"
  new_game "$GAME"
  mkdir -p "$WORK/outside"
  local maps="$GAME/maps"
  sed 's|value="../LEVELS/LEVEL1.dll"|value="../TYPES/STAR.dll"|' "$maps/level1.tmx" >"$maps/star.tmx"
  sed 's|value="../LEVELS/LEVEL1.dll"|value="../../outside/LEVEL1.dll"|' "$maps/level1.tmx" >"$maps/away.tmx"
  grep -q 'TYPES/STAR.dll' "$maps/star.tmx" || fail "could not point a map at a descriptor"
  local star level
  star=$(md5sum <"$GAME/TYPES/STAR.dll")
  level=$(md5sum <"$GAME/LEVELS/LEVEL1.dll")

  # The game's own size with the project's maps, then with a 12 MB map beside them and a
  # 12 MB project naming the same folder.
  (cd "$GAME" && exec env -u DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
     ORBIX_READY_FILE="$READY_FILE" "$ORBIX" --watch) >"$WORK/orbix.stdout" 2>"$WORK/orbix.stderr" &
  ORBIX_PID=$!
  mkdir -p "$WORK/signals"
  wait_ready 120
  wait_said "star.tmx: its level '../TYPES/STAR.dll' is no world file of this data set \(it is no level file of the data set: those are kept in LEVELS and DEV\)"
  wait_said "away.tmx: its level '../../outside/LEVEL1.dll' is no world file of this data set"
  local plain
  plain=$(peak_kb "$ORBIX_PID")
  kill -TERM "$ORBIX_PID"
  wait_exit 20 || fail "the game did not end on SIGTERM"

  hostile json-objects "$maps/big.json"
  python3 - "$maps/big.tiled-project" <<'PY' || fail "could not make the large project"
import sys
count = (12 << 20) // 3
open(sys.argv[1], "w").write('{"folders":[' + "[]," * count + '"."]}')
PY
  rm -f "$READY_FILE"
  (cd "$GAME" && exec env -u DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
     ORBIX_READY_FILE="$READY_FILE" "$ORBIX" --watch) >"$WORK/orbix.stdout" 2>"$WORK/orbix.stderr" &
  ORBIX_PID=$!
  wait_ready 120
  wait_said "star.tmx: its level .* is no world file of this data set"
  local grown
  grown=$(peak_kb "$ORBIX_PID")
  note "the game's peak: $(( plain / 1024 )) MB, with a 12 MB map and a 12 MB project $(( grown / 1024 )) MB"
  # Only the files' bytes are read, a few times their size at most; built, the map alone
  # would take hundreds of MB.
  [ "$grown" -le $(( plain + 48 * 1024 )) ] ||
    fail "a 12 MB map and project grew the game from $(( plain / 1024 )) to $(( grown / 1024 )) MB"

  # Saved: the descriptor is never written; the large map is refused by the import.
  cp "$maps/star.tmx" "$maps/.star.saving" && mv "$maps/.star.saving" "$maps/star.tmx"
  cp "$maps/big.json" "$maps/.big.saving" && mv "$maps/.big.saving" "$maps/big.json"
  wait_said "big.json saved but not imported; LEVELS/LEVEL1.dll stays as it was" 60
  grep -Eq "big.json: needs more memory than|big.json: it needs more memory than" "$WORK/orbix.stderr" ||
    fail "the import does not say why: $(tail -n 3 "$WORK/orbix.stderr")"
  orbix_running || fail "the game ended"
  kill -TERM "$ORBIX_PID"
  wait_exit 20 || fail "the game did not end on SIGTERM"
  [ "$(md5sum <"$GAME/TYPES/STAR.dll")" = "$star" ] || fail "the descriptor was written"
  [ "$(md5sum <"$GAME/LEVELS/LEVEL1.dll")" = "$level" ] || fail "the level was written"
  [ -z "$(ls -A "$WORK/outside")" ] || fail "something was written outside the data set"
}

run_cases memory confinement watch
