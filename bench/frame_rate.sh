#!/usr/bin/env bash
# The frame rate of the whole program as a player sees it: the real orbix on a scratch copy
# of demo/ under a private Xvfb, on the title and then in sector 1 (Space on the title).
#
#   bench/frame_rate.sh <orbix-binary> <WxH> [window|fullscreen] [seconds]
#
# fullscreen (the default): an X screen of WxH and the game in full screen at that size;
# window: the game in a WxH window on a slightly larger X screen. Over the given seconds
# (default 10) of sector 1 it prints the frames shown per second (counted inside orbix,
# which prints them once a second when ORBIX_FRAME_RATE is set) and the CPU share of orbix
# and of the X server, in percent of one core. The load average goes with the figures, as
# other work on the machine changes them.
set -u
if [ $# -lt 2 ]; then
  echo "usage: $0 <orbix-binary> <WxH> [window|fullscreen] [seconds]" >&2
  exit 2
fi
ROOT=$(cd "$(dirname "$0")/.." && pwd)
ORBIX_BINARY=$1
SIZE=$2
MODE=${3:-fullscreen}
SECONDS_MEASURED=${4:-10}
WIDTH_ASKED=${SIZE%x*}
HEIGHT_ASKED=${SIZE#*x}
case "$MODE" in window|fullscreen) ;; *) echo "mode is window or fullscreen, not $MODE" >&2; exit 2 ;; esac

source "$ROOT/tests/program/lib/session.sh" "$ORBIX_BINARY" "$ROOT"
export ORBIX_FRAME_RATE=1

GAME=$(copy_demo)
APP="$GAME/_DATA/app.txt"
if [ "$MODE" = window ]; then
  start_display "$(( WIDTH_ASKED + 64 ))x$(( HEIGHT_ASKED + 64 ))"
  set_record "$APP" WINDOWMODE 1
  set_record "$APP" WIDTH "$WIDTH_ASKED"
  set_record "$APP" HEIGHT "$HEIGHT_ASKED"
else
  start_display "$SIZE"
  set_record "$APP" WINDOWMODE 0
fi

start_orbix "$GAME"
wait_window '^orBix$'
# SDL may make the window anew when it sets up its renderer: look again once it has.
sleep 2
wait_window '^orBix$'
read -r WIDTH HEIGHT < <(window_size "$WINDOW")
focus_window $(( WIDTH - 8 )) $(( HEIGHT - 8 ))
# The title is up once frames are being shown for a few seconds (no screenshot: at 4K on a
# busy machine taking one costs more than the wait).
for i in $(seq 600); do
  [ "$(grep -c '^frames ' "$WORK/orbix.stderr")" -ge 3 ] && break
  orbix_running || fail "orbix ended before showing the title"
  sleep 0.1
done
[ "$(grep -c '^frames ' "$WORK/orbix.stderr")" -ge 3 ] || fail "no frames counted within 60 s"
press space
# Past the level's opening banner, into the moving world.
sleep 4
orbix_running || fail "orbix ended after Space on the title"

# cpu_ticks PID: user and system time so far, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

TICKS=$(getconf CLK_TCK)
lines_before=$(wc -l <"$WORK/orbix.stderr")
orbix_before=$(cpu_ticks "$ORBIX_PID")
server_before=$(cpu_ticks "$XVFB_PID")
start=$(date +%s%N)
sleep "$SECONDS_MEASURED"
orbix_after=$(cpu_ticks "$ORBIX_PID")
server_after=$(cpu_ticks "$XVFB_PID")
elapsed_ns=$(( $(date +%s%N) - start ))
orbix_running || fail "orbix ended during the measurement"

frames=$(tail -n +"$(( lines_before + 1 ))" "$WORK/orbix.stderr" | awk '/^frames [0-9]+$/ { n += $2 } END { print n + 0 }')
per_second=$(tail -n +"$(( lines_before + 1 ))" "$WORK/orbix.stderr" | awk '/^frames [0-9]+$/ { print $2 }')
[ -n "$per_second" ] || fail "orbix printed no frame counts"
echo "$per_second" | awk -v size="$WIDTH x $HEIGHT" -v mode="$MODE" '
  { sum += $1; n++; if (min == "" || $1 < min) min = $1; if ($1 > max) max = $1 }
  END { printf "%s %s: %.1f frames per second (%d seconds, lowest %d, highest %d)\n", mode, size, sum / n, n, min, max }'
awk -v o=$(( orbix_after - orbix_before )) -v s=$(( server_after - server_before )) \
    -v t="$TICKS" -v ns="$elapsed_ns" -v f="$frames" 'BEGIN {
  seconds = ns / 1e9
  printf "CPU, percent of one core: orbix %.0f, X server %.0f\n", 100 * o / t / seconds, 100 * s / t / seconds
  if (f > 0) printf "CPU per frame shown: orbix %.1f ms, X server %.1f ms\n", 1000 * o / t / f, 1000 * s / t / f }'
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
stop_orbix
