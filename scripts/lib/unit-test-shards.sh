# shellcheck shell=bash
# Sourced by the ports' checks that run the unit-test program where starting a process is
# dear (under Wine, under qemu): one way to run it in a few processes instead of one a test.

# kill_tree PID: ends PID and every process it started, children first.
kill_tree() {
  local child
  for child in $(pgrep -P "$1"); do kill_tree "$child"; done
  kill "$1" 2>/dev/null || true
}

# wait_for_shards SECONDS PID...: waits for the shards; one still running after SECONDS (a
# test that hangs) is ended with what it started, and is then named as not finished.
wait_for_shards() {
  local limit=$1 started=$SECONDS pid alive
  shift
  while :; do
    alive=0
    for pid in "$@"; do kill -0 "$pid" 2>/dev/null && alive=1; done
    [ "$alive" = 1 ] || break
    if [ $(( SECONDS - started )) -ge "$limit" ]; then
      for pid in "$@"; do kill_tree "$pid"; done
      break
    fi
    sleep 2
  done
  wait "$@" || true
}

# run_unit_test_shards WHERE WORK LEFT_OUT COMMAND...: runs the unit-test program COMMAND in
# one shard a core, side by side, but the tests LEFT_OUT names (a gtest filter, : between
# names), keeping each shard's output in WORK. On Linux ctest gives each suite a process of
# its own; a test that failed here after others in the same process runs again alone and
# only then counts (it is named with a note). Prints the shards' totals; returns 1 when a
# test failed alone or a shard did not finish. WHERE names the place in the messages.
run_unit_test_shards() {
  local where=$1 work=$2 left_out=$3 shard shards=() total status=0 failed test
  shift 3
  total=$(nproc)
  for ((shard = 0; shard < total; shard++)); do
    GTEST_TOTAL_SHARDS=$total GTEST_SHARD_INDEX=$shard "$@" --gtest_filter="-$left_out" \
      --gtest_brief=1 >"$work/unit-tests-$shard.log" 2>&1 &
    shards+=($!)
  done
  wait_for_shards "${UNIT_TEST_SHARD_SECONDS:-1800}" "${shards[@]}"
  cat "$work"/unit-tests-[0-9]*.log >"$work/unit-tests.log"
  grep -E '^\[  (PASSED|SKIPPED|FAILED)  \] [0-9]+ test' "$work/unit-tests.log" | tr -d '\r'
  for ((shard = 0; shard < total; shard++)); do
    grep -q '^\[==========\] .* ran' "$work/unit-tests-$shard.log" || {
      tail -n 20 "$work/unit-tests-$shard.log" >&2
      echo "FAIL: the unit tests $where did not finish" >&2
      status=1
    }
  done
  failed=$(sed -n 's/^\[  FAILED  \] \([A-Za-z0-9_/]*\.[A-Za-z0-9_/]*\).*/\1/p' "$work/unit-tests.log" |
    tr -d '\r' | sort -u)
  for test in $failed; do
    if "$@" --gtest_filter="$test" >"$work/unit-test-alone.log" 2>&1; then
      echo "note: $test passes alone; it failed after the tests before it in the same process"
    else
      cat "$work/unit-test-alone.log" >&2
      echo "FAIL: unit test $test $where" >&2
      status=1
    fi
  done
  return "$status"
}
