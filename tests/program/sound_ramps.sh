#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/lib disable=SC2015,SC2119
# Mute, unmute and a WARP over the title's music, recorded by SDL's disk audio driver: where
# the sound stops and starts again (the mute's silence, the gap between two levels' music
# when there is one) the steps from one sample to the next next to the silence are small
# beside the music's own largest steps of the second around it: the sound is ramped, not
# cut, so nothing clicks.
# shellcheck source=lib/session.sh
source "$(dirname "$0")/lib/session.sh" "$@"

WARP_X=1084 WARP_Y=30   # the WARP button, design pixels = window pixels
RATE=44100
export SDL_AUDIODRIVER=disk
export SDL_DISKAUDIOFILE="$WORK/sound.raw"

# The recording is orbix's own clock here: each wait is for sound it has made, however slowly
# a busy machine runs it. frames: stereo 16-bit frames recorded so far.
frames() { echo $(( $(stat -c %s "$SDL_DISKAUDIOFILE") / 4 )); }
recorded_to() { [ "$(frames)" -ge "$1" ] || { running_or_fail "while recording"; return 1; }; }
# play SECONDS: waits until orbix has made SECONDS more of sound.
play() { wait_for 120 recorded_to $(( $(frames) + $1 * RATE )) || fail "orbix made no ${1} s of sound within 120 s"; }
# last_sound: the number of bytes that are not zero in the last 50 ms of the recording.
last_sound() { tail -c $(( RATE * 4 / 20 )) "$SDL_DISKAUDIOFILE" | tr -d '\0' | wc -c; }
silent_now() { [ "$(last_sound)" -eq 0 ]; }
sounding_now() { [ "$(last_sound)" -gt 0 ]; }

start_game
wait_title
play 2
MUTED_AT=$(frames)
press m
wait_for 60 silent_now || fail "M did not silence the music within 60 s"
play 1
UNMUTED_AT=$(frames)
press m
wait_for 60 sounding_now || fail "the second M did not bring the music back within 60 s"
play 2
WARPED_AT=$(frames)
click "$WARP_X" "$WARP_Y"
play 3
orbix_running || fail "orbix ended"
press Escape
wait_exit 60 || fail "orbix did not end after Escape"
note "frames at the first M: $MUTED_AT, at the second: $UNMUTED_AT, at WARP: $WARPED_AT"

# The stops made by the keys: the mute's silence begins after the first M and ends after the
# second, the gap between two levels' music (when there is one) is the first silence after
# WARP; a file written through a buffer may lag the sound by a few thousand bytes. Other
# silences (a rest in the music, a machine too busy to mix in time) are no stop a key made.
python3 - "$SDL_DISKAUDIOFILE" "$MUTED_AT" "$UNMUTED_AT" "$WARPED_AT" <<'PY' > "$WORK/edges.txt" || fail "no recording to look at"
import array, sys
data = open(sys.argv[1], 'rb').read()
muted, unmuted, warped = (int(a) for a in sys.argv[2:5])
samples = array.array('h', data[:len(data) // 4 * 4])
left, right = samples[0::2], samples[1::2]
n = len(left)
silent = [left[i] == 0 and right[i] == 0 for i in range(n)]
step = [0] + [max(abs(left[i] - left[i - 1]), abs(right[i] - right[i - 1])) for i in range(1, n)]
# The mixer ramps over 4 ms (176 frames). In the millisecond of a ramp next to the silence
# the gain is at most a quarter, so the steps there are at most a quarter of the music's own
# steps, and the ramp's slope adds at most a full-scale sample over 176 frames (187). Where
# the sound was cut instead, the step at the silence's very edge is the music's level there.
# The music goes on beneath a mute, so the sound comes back wherever the music is: a note
# that starts right after the ramp is the music's own step, not a click.
EDGE, RAMP, BEFORE, SHORTEST, LAG = 400, 44, 44100, 441, 2048   # frames: 9 ms, 1 ms, 1 s, 10 ms, the file's lag
SLOPE = 32768 // 176 + 1
i, gap_seen = 0, False
while i < n:
    if not silent[i]:
        i += 1
        continue
    start = i
    while i < n and silent[i]:
        i += 1
    end = i
    # Runs shorter than 10 ms, or at the recording's end, are not stops.
    if end - start < SHORTEST or start < BEFORE or end >= n - EDGE:
        continue
    if muted - LAG <= start < unmuted and end >= unmuted - LAG:
        what = "mute"
    elif start >= warped - LAG and not gap_seen:
        what, gap_seen = "warp", True
    else:
        continue
    # The music's own steps around the stop: the second before it, and what follows the
    # ramp back in (a note may start right there), so a loud bar is not taken for a click.
    own = max(step[start - BEFORE:start - RAMP] + step[end + RAMP:end + BEFORE])
    into = max(step[start - RAMP:start + 1])
    out = max(step[end:end + RAMP])
    print(what, start, end, own, into, out, own // 4 + SLOPE)
PY
note "silent stretches the keys made (what, first frame, end, the music's own largest step, largest step into it, out of it, the limit of those):"
cat "$WORK/edges.txt"
expect_at_least "silent stretches made by the mute" "$(grep -c '^mute ' "$WORK/edges.txt")" 1
while read -r what start end own into out limit; do
  [ "$into" -le "$limit" ] && [ "$out" -le "$limit" ] ||
    fail "$what: silence at frame $start (to $end): a step of $into into / $out out of it, more than $limit (a quarter of the music's $own, and the ramp's slope)"
done < "$WORK/edges.txt"
