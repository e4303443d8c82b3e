#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/lib disable=SC1003,SC2015,SC2119
# Data sets from anyone, made hostile one way each from a copy of the shipped game: links and
# ".." paths that lead out of the data directory, FIFOs, /dev/zero, folders and endless lines
# where text files belong, a picture bomb named by every record, long names and titles,
# screens and design resolutions that cannot work. orbix runs each headless, as a user who is
# not root, beside a directory "outside" that the data set aims at. Each case must: leave
# everything outside the data directory as it was, say what it refused on standard error,
# end by itself or on SIGTERM, and stay under the picture budget (1 GiB) plus 300 MB.
# shellcheck source=lib/session.sh
source "$(dirname "$0")/lib/session.sh" "$@"
# shellcheck source=lib/unprivileged.sh
source "$(dirname "$0")/lib/unprivileged.sh"

PEAK_LIMIT_KB=$(( (1024 + 300) * 1024 ))

# make_bomb FILE [HEIGHT]: a 64-byte run-length BMP that declares 16384 x HEIGHT (3900)
# pixels: one end-of-picture code.
make_bomb() {
  python3 - "$1" "${2:-3900}" <<'PY'
import struct, sys
palette = b"\0\0\0\0\xff\xff\xff\0"
pixels = b"\x00\x01"
offset = 14 + 40 + len(palette)
info = struct.pack("<IiiHHIIiiII", 40, 16384, int(sys.argv[2]), 1, 8, 1, len(pixels), 2835, 2835, 2, 0)
header = b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset)
open(sys.argv[1], "wb").write(header + info + palette + pixels)
PY
}

# Every graphics-list record names the same picture.
name_in_every_record() {
  awk -v name="$2" 'BEGIN { RS = "\n"; ORS = "\n" } { if ((NR - 1) % 9 == 2) print name "\r"; else print }' \
    "$1" >"$1.new" && mv "$1.new" "$1"
}

long_text() { head -c "$1" /dev/zero | tr '\0' "$2"; }

# --- the cases: each function changes the data set in $GAME, aiming at $OUTSIDE ------------

# The file the link leads to reads as the engine's own credits, which a start rewrites (a
# game's own COPYRIGHT.txt is kept as it is): the rewrite must not follow the link.
engines_credits_victim() { printf 'This file is written anew at every start of the program.\r\n' >"$OUTSIDE/victim.txt"; }
case_copyright_link_absolute() { engines_credits_victim; ln -sf "$OUTSIDE/victim.txt" "$GAME/COPYRIGHT.txt"; }
case_copyright_link_relative() { engines_credits_victim; ln -sf ../outside/victim.txt "$GAME/COPYRIGHT.txt"; }
case_descriptors_outside() {
  mkdir -p "$OUTSIDE/types"
  set_record "$GAME/_DATA/paths.txt" DESCRIPTOR '..\\outside\\types\\'
}
case_lists_outside() {
  mkdir -p "$OUTSIDE/x"
  rm "$GAME/_DATA/gfxlist.txt"
  set_record "$GAME/_DATA/paths.txt" TILEINI '..\\outside\\x\\types.txt'
}
case_type_list_link_out() {
  cp "$GAME/_DATA/types.txt" "$OUTSIDE/types.txt"
  ln -sf "$OUTSIDE/types.txt" "$GAME/_DATA/types.txt"
  rm "$GAME/_DATA/gfxlist.txt"
}
case_app_settings_fifo() { rm "$GAME/_DATA/app.txt"; mkfifo "$GAME/_DATA/app.txt"; }
case_root_file_fifo() { rm "$GAME/_DATA/ini.txt"; mkfifo "$GAME/_DATA/ini.txt"; }
case_type_list_fifo() { rm "$GAME/_DATA/types.txt"; mkfifo "$GAME/_DATA/types.txt"; }
case_type_list_dev_zero() { ln -sf /dev/zero "$GAME/_DATA/types.txt"; }
case_graphics_list_dev_zero() { ln -sf /dev/zero "$GAME/_DATA/gfxlist.txt"; }
case_level_folder() { rm "$GAME/LEVELS/LEVEL0.dll"; mkdir "$GAME/LEVELS/LEVEL0.dll"; }
case_endless_line() { long_text $(( 2 * 1024 * 1024 )) T >>"$GAME/_DATA/types.txt"; }
case_long_type_name() { { long_text 8192 N; printf '\r\n'; cat "$GAME/_DATA/types.txt"; } >"$WORK/t" && mv "$WORK/t" "$GAME/_DATA/types.txt"; }
case_picture_bomb() {
  make_bomb "$GAME/GFX/bomb.bmp"
  name_in_every_record "$GAME/_DATA/gfxlist.txt" bomb.bmp
}
# Too long for a command line: the record is rewritten in place.
case_huge_title() {
  python3 - "$GAME/_DATA/app.txt" <<'PY'
import sys
lines = open(sys.argv[1], "rb").read().split(b"\r\n")
lines[lines.index(b"NAME") + 2] = b"T" * (16 << 20)
open(sys.argv[1], "wb").write(b"\r\n".join(lines))
PY
}
case_long_title() { set_record "$GAME/_DATA/app.txt" NAME "$(long_text 100000 T)"; }
case_window_too_large() {
  set_record "$GAME/_DATA/app.txt" WIDTH 10000
  set_record "$GAME/_DATA/app.txt" HEIGHT 8000
}
case_window_empty() { set_record "$GAME/_DATA/app.txt" WIDTH 0; set_record "$GAME/_DATA/app.txt" HEIGHT -5; }
case_design_1e40() { set_record "$GAME/_DATA/app.txt" RESBASEW 1e40; }
case_design_nan() { set_record "$GAME/_DATA/app.txt" RESBASEH NaN; }

# name | what standard error must say (extended regular expression)
CASES=(
  "copyright_link_absolute|not writing .*COPYRIGHT.txt: it is a link that leads outside"
  "copyright_link_relative|not writing .*COPYRIGHT.txt: it is a link that leads outside"
  "descriptors_outside|not writing .*outside/types/.*\\.dll: its folder lies outside"
  "lists_outside|not writing .*outside/x/types.txt: its folder lies outside"
  "type_list_link_out|not writing .*_DATA/types.txt.*: it is a link that leads outside"
  "app_settings_fifo|not reading .*_DATA/app.txt: it is not a regular file"
  "root_file_fifo|not reading .*_DATA/ini.txt: it is not a regular file"
  "type_list_fifo|not reading .*_DATA/types.txt: it is not a regular file"
  "type_list_dev_zero|not reading .*_DATA/types.txt: it is not a regular file"
  "graphics_list_dev_zero|not reading .*_DATA/gfxlist.txt: it is not a regular file"
  "level_folder|not reading .*LEVEL0.dll: it is a folder"
  "endless_line|not reading .*_DATA/types.txt: it has a line longer than 1 MiB"
  "long_type_name|the name of tile type 0 is longer than 4 KiB"
  "picture_bomb|"
  "huge_title|not reading .*_DATA/app.txt: it has a line longer than 1 MiB"
  "long_title|"
  "window_too_large|a window of 10000 x 8000 cannot work .*opening 640 x 480"
  "window_empty|WIDTH '0' cannot work"
  "design_1e40|RESBASEW '1e40' cannot work"
  "design_nan|RESBASEH 'NaN' cannot work"
)

# What lies outside the data directory: every path with its type, size and contents.
outside_state() {
  (cd "$CASE_DIR" && find . -path ./game -prune -o -print0 | sort -z |
     xargs -0 stat -c '%n %F %s %Y' && find . -path ./game -prune -o -type f -print0 | sort -z | xargs -0 -r md5sum)
}

peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status" 2>/dev/null; }

run_case() {
  local name=$1 expected=$2
  CASE_DIR="$WORK/$name"
  mkdir -p "$CASE_DIR/outside"
  GAME=$(copy_demo "$name/game")
  OUTSIDE="$CASE_DIR/outside"
  printf 'victim\r\n' >"$OUTSIDE/victim.txt"
  "case_$name"
  [ "$(id -u)" = 0 ] && chown -R 65534:65534 "$CASE_DIR"
  chmod 755 "$CASE_DIR"
  local before
  before=$(outside_state)

  local err="$WORK/$name.stderr" ready="$WORK/ready/$name"
  (cd "$GAME" && exec env -u DISPLAY SDL_VIDEODRIVER=dummy ORBIX_READY_FILE="$ready" \
     "${AS_DESIGNER[@]}" "$ORBIX") >"$WORK/$name.stdout" 2>"$err" &
  local pid=$! peak=0
  # Until start-up has made the first frame (orbix creates the ready file) and the message
  # shows, or orbix ends by itself. SIGTERM during start-up is another matter, tested on its
  # own.
  for _ in $(seq 600); do
    kill -0 "$pid" 2>/dev/null || break
    local now
    now=$(peak_kb "$pid"); [ -n "$now" ] && [ "$now" -gt "$peak" ] && peak=$now
    if [ -e "$ready" ] && { [ -z "$expected" ] || grep -Eq "$expected" "$err"; }; then break; fi
    sleep 0.1
  done
  local how="ended by itself"
  if kill -0 "$pid" 2>/dev/null; then
    if [ ! -e "$ready" ]; then
      kill -KILL "$pid"
      cp "$err" "$WORK/orbix.stderr"
      fail "$name: no first frame within 60 s"
    fi
    now=$(peak_kb "$pid"); [ -n "$now" ] && [ "$now" -gt "$peak" ] && peak=$now
    kill -TERM "$pid"
    local start
    start=$(date +%s%N)
    for _ in $(seq 600); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
      kill -KILL "$pid"
      wait "$pid" 2>/dev/null
      fail "$name: still running 60 s after SIGTERM"
    fi
    how="ended $(( ($(date +%s%N) - start) / 1000000 )) ms after SIGTERM"
  fi
  wait "$pid" 2>/dev/null
  local status=$?
  [ "$status" -ne 134 ] && [ "$status" -ne 139 ] || fail "$name: orbix crashed (exit code $status)"
  if [ -n "$expected" ]; then
    grep -Eq "$expected" "$err" || { cp "$err" "$WORK/orbix.stderr"; fail "$name: standard error does not say /$expected/"; }
  fi
  [ "$(outside_state)" = "$before" ] || fail "$name: something outside the data directory changed"
  [ "$peak" -le "$PEAK_LIMIT_KB" ] || fail "$name: peak memory $(( peak / 1024 )) MB"
  note "$name: $how, exit code $status, peak $(( peak / 1024 )) MB; $(grep -m1 -E "${expected:-^orbix: }" "$err" | cut -c1-150)"
  rm -rf "$CASE_DIR"
}

as_designer
mkdir -p "$WORK/ready"
[ "$(id -u)" = 0 ] && chown 65534:65534 "$WORK/ready"
for entry in "${CASES[@]}"; do
  run_case "${entry%%|*}" "${entry#*|}"
done
echo "ok"
