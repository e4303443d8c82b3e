#!/usr/bin/env bash
# The whole test suite on a busy machine: builds the test build, then runs every test RUNS
# times in a row (3 by default) while stress-ng keeps one worker a core busy at the tests' own
# priority. Each run prints its wall time and the load around it; a failing run prints the
# failed tests and keeps its whole output. Exit status 1 when any run failed.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 [RUNS]" >&2; exit 2; }
scripts/install-deps.sh --tests
# shellcheck source=scripts/lib/test-build.sh
source scripts/lib/test-build.sh
configure_test_build
cmake --build build/test -j"$(nproc)"

logs=build/test/under-load
mkdir -p "$logs"
stress-ng --cpu "$(nproc)" --timeout 3h --quiet &
stress_pid=$!
sampler_pid=
trap 'kill $sampler_pid "$stress_pid" 2>/dev/null; wait' EXIT

load_now() { cut -d ' ' -f 1 /proc/loadavg; }
failed=0
echo "$(nproc) cores; stress-ng keeps $(nproc) of its workers busy throughout"
for run in $(seq "$runs"); do
  log="$logs/run-$run.log"
  # The one-minute load, every five seconds of the run.
  (while :; do load_now; sleep 5; done) >"$logs/load-$run.txt" &
  sampler_pid=$!
  before=$(load_now)
  start=$EPOCHSECONDS
  status=0
  run_test_suite >"$log" 2>&1 || status=$?
  seconds=$(( EPOCHSECONDS - start ))
  kill "$sampler_pid" 2>/dev/null || true
  wait "$sampler_pid" 2>/dev/null || true
  sampler_pid=
  mean=$(awk '{ s += $1; n++ } END { if (n) printf "%.1f", s / n }' "$logs/load-$run.txt")
  verdict=$(grep -E '^[0-9]+% tests passed' "$log" || echo "ctest ended with status $status")
  printf 'run %d of %d: %s; %d min %02d s; load %s at the start, %s on average, %s at the end\n' \
    "$run" "$runs" "$verdict" $(( seconds / 60 )) $(( seconds % 60 )) "$before" "$mean" "$(load_now)"
  if [ "$status" != 0 ]; then
    failed=1
    sed -n '/^The following tests FAILED:/,$p' "$log"
    echo "the whole output: $log"
  fi
done
exit "$failed"
