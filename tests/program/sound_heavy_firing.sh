#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/lib disable=SC2119
# Ten seconds of heavy firing in level 1 over its music (ten seconds of sound orbix made,
# however slowly a busy machine runs it), recorded by SDL's disk audio driver:
# no sample of the recording may sit at the 16-bit limits (the mix is limited, not clipped),
# and the recording is not silent.
# shellcheck source=lib/session.sh
source "$(dirname "$0")/lib/session.sh" "$@"

export SDL_AUDIODRIVER=disk
export SDL_DISKAUDIOFILE="$WORK/sound.raw"
start_game
wait_title
start_level_one
start_bytes=$(stat -c %s "$SDL_DISKAUDIOFILE")

# Space tapped as fast as a player can, and the left mouse button held, both of which fire.
xdotool mousedown 1
end_bytes=$(( start_bytes + 10 * 44100 * 4 ))
end=$(( EPOCHSECONDS + 120 ))
taps=0
while [ "$(stat -c %s "$SDL_DISKAUDIOFILE")" -lt "$end_bytes" ]; do
  [ "$EPOCHSECONDS" -lt "$end" ] || fail "orbix made no 10 s of sound within 120 s"
  xdotool keydown space; sleep 0.04; xdotool keyup space; sleep 0.04
  taps=$(( taps + 1 ))
done
xdotool mouseup 1
orbix_running || fail "orbix ended while firing"
press Escape
wait_exit 10 || fail "orbix did not end after Escape"

read -r frames at_limits peak rms < <(python3 - "$SDL_DISKAUDIOFILE" "$start_bytes" <<'PY'
import array, math, sys
data = open(sys.argv[1], 'rb').read()[int(sys.argv[2]) // 4 * 4:]
samples = array.array('h', data[:len(data) // 2 * 2])
limits = sum(1 for s in samples if s in (32767, -32768, -32767))
peak = max((abs(s) for s in samples), default=0)
rms = math.sqrt(sum(s * s for s in samples) / max(len(samples), 1))
print(len(samples) // 2, limits, peak, int(rms))
PY
)
note "$taps taps of Space; recorded $frames frames; peak $peak, loudness (RMS) $rms; $at_limits samples at the 16-bit limits"
[ "$frames" -ge $(( 44100 * 10 )) ] || fail "only $frames frames recorded in 10 s of play"
[ "$rms" -ge 300 ] || fail "the recording is almost silent (RMS $rms)"
[ "$at_limits" -eq 0 ] || fail "$at_limits samples at the 16-bit limits"
