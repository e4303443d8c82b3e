#!/usr/bin/env bash
# --record into a pipe whose reader stopped reading (it holds the pipe open, full, and takes
# nothing): the game never waits on it. It makes its frames, and SIGTERM ends it within 2 s,
# saying in one line that the recording stopped (exit code 1, as for a recording that broke
# off), rather than leaving it stuck in a write that only SIGKILL ends.
source "$(dirname "$0")/lib/session.sh" "$@"

GAME=$(copy_demo)
mkfifo "$WORK/replay.fifo"
# The stalled reader: this shell holds the pipe open and never reads; the pipe is filled to
# the brim first, so the recording's first write already finds no room.
exec 3<>"$WORK/replay.fifo"
dd if=/dev/zero bs=4096 count=1024 oflag=nonblock of=/dev/fd/3 2>/dev/null

ORBIX_PREFIX=(env -u DISPLAY SDL_VIDEODRIVER=dummy)
start_orbix "$GAME" --record "$WORK/replay.fifo"
wait_ready
note "the game made its first frame while its recording's pipe took nothing"
kill -TERM "$ORBIX_PID"
wait_exit 2 || fail "orbix still running 2 s after SIGTERM"
note "ended ${EXIT_SECONDS} s after SIGTERM, exit code $ORBIX_STATUS"
[ "$ORBIX_STATUS" -eq 1 ] || fail "exit code $ORBIX_STATUS, expected 1 (the recording broke off)"
[ "$(grep -c "^orbix: recording to '.*replay.fifo' stopped .*reader stopped reading" "$WORK/orbix.stderr")" -eq 1 ] ||
  fail "not said once: $(cat "$WORK/orbix.stderr")"
exec 3<&-
echo "ok"
