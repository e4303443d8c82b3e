#!/usr/bin/env bash
# shellcheck disable=SC1003
# orbix started in a directory holding a minimal configuration chain as Windows tools write
# it (CR LF lines, backslash paths): it writes COPYRIGHT.txt and keeps running its main loop
# without spinning a core.
set -u
orbix=$1
scratch=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$scratch"' EXIT
mkdir -p "$scratch/start/_DATA/gfx" "$scratch/start/_DATA/snd" "$scratch/start/_DATA/desc" \
         "$scratch/start/_DATA/dev"
cd "$scratch/start" || exit 1

fail() { echo "FAIL: $*"; echo "--- standard error:"; cat "$scratch/stderr"; exit 1; }

# records KEY VALUE ...: the keyed-record format, one record per pair.
records() {
  while [ $# -ge 2 ]; do printf '%s\r\n{\r\n%s\r\n}\r\n' "$1" "$2"; shift 2; done
}

records DEFAULTINISCRIPT '_DATA\app.txt' >_DATA/ini.txt
records WINDOWMODE 1 WIDTH 640 HEIGHT 400 RESBASEW 1024 RESBASEH 640 NAME orBix \
        APPINIFILE '_DATA\paths.txt' >_DATA/app.txt
records GFXPATH '_DATA\gfx\' SNDPATH '_DATA\snd\' MAPENV '_DATA\map.txt' \
        DEVELOPEPATH '_DATA\dev\' DESCRIPTOR '_DATA\desc\' TILEINI '_DATA\tiles.txt' \
        GUIINI '_DATA\gui.txt' CODECS '_DATA\codecs.txt' THEGAME '_DATA\LEVEL' >_DATA/paths.txt
records GFXCODEC .png SOUNDCODEC .wav MUSICCODEC .ogg >_DATA/codecs.txt
records TILEFILE '_DATA\gfxlist.txt' TILESIZE 32 MAPSIZE 20 BUILDMODE 0 WORLDOBJECTS 100 \
        >_DATA/map.txt
records GUITOP 360 GUIH 0 GUIOBJECTSIZE 32 >_DATA/gui.txt

SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ORBIX_READY_FILE="$scratch/ready" "$orbix" \
  >"$scratch/stdout" 2>"$scratch/stderr" &
pid=$!
# Start-up is over once orbix has made its first frame.
for _ in $(seq 1200); do
  [ -e "$scratch/ready" ] && break
  kill -0 "$pid" 2>/dev/null || fail "orbix ended during start-up"
  sleep 0.05
done
[ -e "$scratch/ready" ] || fail "no first frame within 60 s"

# The credits are written beside the frames: they come soon after the first one.
for _ in $(seq 1200); do
  [ -f COPYRIGHT.txt ] && break
  sleep 0.05
done
[ -f COPYRIGHT.txt ] || fail "no COPYRIGHT.txt within 60 s of the first frame"
lines=$(grep -c $'\r$' COPYRIGHT.txt)
[ "$lines" -eq 24 ] || fail "COPYRIGHT.txt has $lines CR LF lines, expected 24"
[ -z "$(sed -n '12p;19p' COPYRIGHT.txt | tr -d '\r\n')" ] || fail "lines 12 and 19 not empty"

# CPU time (user + system, in clock ticks) spent over a stretch of wall time.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
ticks_before=$(cpu_ticks); wall_before=$(date +%s%N)
sleep 3   # the stretch of the clock the main loop's CPU time is measured over
ticks_after=$(cpu_ticks); wall_after=$(date +%s%N)
kill -0 "$pid" 2>/dev/null || fail "orbix ended while running its main loop"
load=$(( (ticks_after - ticks_before) * 100 * 1000000000 / ($(getconf CLK_TCK) * (wall_after - wall_before)) ))
echo "CPU load of the main loop: ${load}% of one core"
[ "$load" -lt 50 ] || fail "main loop spins: ${load}% of one core"
echo "ok"
