#!/usr/bin/env bash
# Plays every recorded game of tests/replays/ back with the page's own orbix.js and
# orbix.wasm under node (orbix --replay FILE --verify, on the data set packed into the page)
# and fails, naming the replay and the pass, when the world does not go through the recorded
# states: the browser plays exactly the game the desktop plays.
#
#   tests/web/replays.sh BUILD_DIR [REPLAY...]
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?usage: replays.sh BUILD_DIR [REPLAY...]}
shift
replays=("$@")
[ ${#replays[@]} -gt 0 ] || replays=("$here"/../replays/*.orbixreplay)
[ -f "$build/orbix.js" ] || { echo "FAIL: no page in $build: build it with scripts/web-build.sh" >&2; exit 2; }
failed=0
for replay in "${replays[@]}"; do
  name=$(basename "$replay")
  out=$(node "$here/run_in_node.js" "$build" --put "$replay=/replays/$name" -- \
          --replay "/replays/$name" --verify /game 2>&1)
  status=$?
  echo "$name (wasm under node): $out"
  if [ $status -ne 0 ]; then
    echo "FAIL: $name exits with $status in the wasm build: the page does not play it as recorded." >&2
    failed=1
  fi
done
exit $failed
