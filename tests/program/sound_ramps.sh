#!/usr/bin/env bash
# Mute, unmute and a WARP over the title's music, recorded by SDL's disk audio driver: where
# the sound stops and starts again (the mute's silence, the gap between two levels' music
# when there is one) the step from one sample to the next is no larger than the music's own
# largest steps of the second around it: the sound is ramped, not cut, so nothing clicks.
source "$(dirname "$0")/lib/session.sh" "$@"

WARP_X=1084 WARP_Y=30   # the WARP button, design pixels = window pixels
export SDL_AUDIODRIVER=disk
export SDL_DISKAUDIOFILE="$WORK/sound.raw"
start_game
wait_title
sleep 2
press m
sleep 1
press m
sleep 2
click "$WARP_X" "$WARP_Y"
sleep 3
orbix_running || fail "orbix ended"
press Escape
wait_exit 10 || fail "orbix did not end after Escape"

python3 - "$SDL_DISKAUDIOFILE" <<'PY' > "$WORK/edges.txt" || fail "no recording to look at"
import array, sys
data = open(sys.argv[1], 'rb').read()
samples = array.array('h', data[:len(data) // 4 * 4])
left, right = samples[0::2], samples[1::2]
n = len(left)
silent = [left[i] == 0 and right[i] == 0 for i in range(n)]
step = [0] + [max(abs(left[i] - left[i - 1]), abs(right[i] - right[i - 1])) for i in range(1, n)]
EDGE, BEFORE, SHORTEST = 400, 44100, 441   # frames: 9 ms, 1 s, 10 ms
i = 0
while i < n:
    if not silent[i]:
        i += 1
        continue
    start = i
    while i < n and silent[i]:
        i += 1
    end = i
    # Runs before any music, at the recording's end, or shorter than 10 ms are not stops.
    if end - start < SHORTEST or start < BEFORE or end >= n - EDGE:
        continue
    # The music's own steps around the stop: the second before it, and what follows the
    # ramp back in (a note may start right there), so a loud bar is not taken for a click.
    own = max(step[start - BEFORE:start - EDGE] + step[end + EDGE:end + BEFORE])
    into = max(step[start - EDGE:start + 1])
    out = max(step[end:end + EDGE])
    print(start, end, own, into, out)
PY
note "silent stretches (first frame, end, the music's own largest step, largest step into it, out of it):"
cat "$WORK/edges.txt"
expect_at_least "silent stretches found (the mute)" "$(wc -l < "$WORK/edges.txt")" 1
while read -r start end own into out; do
  [ "$into" -le "$own" ] && [ "$out" -le "$own" ] ||
    fail "silence at frame $start: a step of $into into / $out out of it, larger than the music's $own"
done < "$WORK/edges.txt"
