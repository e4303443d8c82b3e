#!/usr/bin/env bash
# Replays the regression inputs of each harness, then fuzzes each harness for a bounded time,
# as many harnesses at once as there are cores (FUZZ_JOBS to choose).
#
#   fuzz/run.sh <build-dir> <seconds-per-harness> [harness...]
#
# <build-dir> was configured with CC=clang CXX=clang++ -DORBIX_FUZZ=ON and built. With 0
# seconds only the regression inputs are replayed. Without harness names every harness runs.
# The seed corpora are made into <build-dir>/fuzz-seeds, what the fuzzers learn is kept in
# <build-dir>/fuzz-corpus/<harness>, and crashing, leaking, hanging, oversized or slow inputs
# land in <build-dir>/fuzz-findings/<harness>. Exits non-zero when any regression input fails
# or any harness finds a crash, leak, timeout or out-of-memory input; slow inputs (over a
# second) are listed but do not fail the run.
#
# With FUZZ_SKIP_PENDING=1 (as CI runs it) a harness with known, not yet mended findings in
# fuzz/pending/<harness>/ is only replayed, not fuzzed: it would find them again at once.
set -uo pipefail

if [ $# -lt 2 ]; then
  sed -n '4,16p' "$0" | sed 's/^# \{0,1\}//'
  exit 2
fi
fuzz_dir=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd) || exit 2
seconds=$2
shift 2

if [ $# -gt 0 ]; then
  harnesses=("$@")
else
  harnesses=()
  for source in "$fuzz_dir"/*_fuzzer.cpp; do
    name=$(basename "$source" .cpp)
    harnesses+=("${name%_fuzzer}")
  done
fi

limits=(-rss_limit_mb=2048 -timeout=10)
# Leaks inside libraries, not ours, are listed and explained in lsan_suppressions.txt.
export LSAN_OPTIONS="suppressions=$fuzz_dir/lsan_suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
seeds=$build/fuzz-seeds
if [ "$seconds" -gt 0 ]; then
  rm -rf "$seeds"
  python3 "$fuzz_dir/make_seeds.py" "$seeds" >/dev/null || exit 1
fi

# run_harness HARNESS: replays its regression inputs, then fuzzes it. What it found goes to
# $results/HARNESS.summary (a line for the summary) and $results/HARNESS.failed.
run_harness() {
  local harness=$1 binary=$build/fuzz/${1}_fuzzer
  if [ ! -x "$binary" ]; then
    echo "no harness $binary" >&2
    touch "$results/$harness.failed"
    return
  fi

  local regressions=("$fuzz_dir/regressions/$harness"/*)
  if [ -e "${regressions[0]}" ]; then
    if ! "$binary" "${limits[@]}" "${regressions[@]}" >"$build/fuzz-replay-$harness.log" 2>&1; then
      echo "== $harness: a regression input fails; see $build/fuzz-replay-$harness.log" >&2
      grep -E "^(==[0-9]+==ERROR|SUMMARY|Running:)" "$build/fuzz-replay-$harness.log" | tail -5 >&2
      touch "$results/$harness.failed"
      return
    fi
    echo "== $harness: ${#regressions[@]} regression inputs pass"
  fi
  [ "$seconds" -gt 0 ] || return
  local pending=("$fuzz_dir/pending/$harness"/*)
  if [ "${FUZZ_SKIP_PENDING:-0}" = 1 ] && [ -e "${pending[0]}" ]; then
    echo "$harness: not fuzzed, ${#pending[@]} pending findings (fuzz/pending/NOTES.md)" >"$results/$harness.summary"
    return
  fi

  local corpus=$build/fuzz-corpus/$harness findings=$build/fuzz-findings/$harness
  local log=$build/fuzz-$harness.log status runs slow note
  mkdir -p "$corpus" "$findings" "$seeds/$harness"
  rm -f "$findings"/slow-unit-*
  echo "== $harness: fuzzing for $seconds s"
  "$binary" "${limits[@]}" -report_slow_units=1 -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$findings/" "$corpus" "$seeds/$harness" >"$log" 2>&1
  status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  slow=$(find "$findings" -name 'slow-unit-*' | wc -l)
  if [ $status -ne 0 ]; then
    touch "$results/$harness.failed"
    grep -E "^(==[0-9]+==ERROR|SUMMARY|artifact_prefix|Test unit written)" "$log" | head -6 >&2
    echo "$harness: FOUND after ${runs:-?} runs (log $log)" >"$results/$harness.summary"
  else
    note=""
    [ "$slow" -eq 0 ] || note=", $slow slow inputs in $findings"
    echo "$harness: ${runs:-?} runs in $seconds s, nothing found$note" >"$results/$harness.summary"
  fi
}

# A harness runs on one core: FUZZ_JOBS of them (default one a core) run side by side, each
# taking every FUZZ_JOBS-th harness in turn.
jobs=${FUZZ_JOBS:-$(nproc)}
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
for ((job = 0; job < jobs; job++)); do
  (for ((i = job; i < ${#harnesses[@]}; i += jobs)); do run_harness "${harnesses[$i]}"; done) &
done
wait

failed=()
summary=()
for harness in "${harnesses[@]}"; do
  [ ! -e "$results/$harness.failed" ] || failed+=("$harness")
  [ ! -e "$results/$harness.summary" ] || summary+=("$(cat "$results/$harness.summary")")
done

if [ ${#summary[@]} -gt 0 ]; then
  echo "== summary"
  printf '%s\n' "${summary[@]}"
fi
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]}" >&2
  exit 1
fi
