#!/usr/bin/env bash
# Replays the regression inputs of each harness, then fuzzes each harness for a bounded time,
# one harness at a time.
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

failed=()
summary=()
for harness in "${harnesses[@]}"; do
  binary=$build/fuzz/${harness}_fuzzer
  if [ ! -x "$binary" ]; then
    echo "no harness $binary" >&2
    failed+=("$harness")
    continue
  fi

  regressions=("$fuzz_dir/regressions/$harness"/*)
  if [ -e "${regressions[0]}" ]; then
    if ! "$binary" "${limits[@]}" "${regressions[@]}" >"$build/fuzz-replay-$harness.log" 2>&1; then
      echo "== $harness: a regression input fails; see $build/fuzz-replay-$harness.log" >&2
      grep -E "^(==[0-9]+==ERROR|SUMMARY|Running:)" "$build/fuzz-replay-$harness.log" | tail -5 >&2
      failed+=("$harness")
      continue
    fi
    echo "== $harness: ${#regressions[@]} regression inputs pass"
  fi
  [ "$seconds" -gt 0 ] || continue
  pending=("$fuzz_dir/pending/$harness"/*)
  if [ "${FUZZ_SKIP_PENDING:-0}" = 1 ] && [ -e "${pending[0]}" ]; then
    summary+=("$harness: not fuzzed, ${#pending[@]} pending findings (fuzz/pending/NOTES.md)")
    continue
  fi

  corpus=$build/fuzz-corpus/$harness
  findings=$build/fuzz-findings/$harness
  log=$build/fuzz-$harness.log
  mkdir -p "$corpus" "$findings" "$seeds/$harness"
  rm -f "$findings"/slow-unit-*
  echo "== $harness: fuzzing for $seconds s"
  "$binary" "${limits[@]}" -report_slow_units=1 -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$findings/" "$corpus" "$seeds/$harness" >"$log" 2>&1
  status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  slow=$(find "$findings" -name 'slow-unit-*' | wc -l)
  if [ $status -ne 0 ]; then
    failed+=("$harness")
    grep -E "^(==[0-9]+==ERROR|SUMMARY|artifact_prefix|Test unit written)" "$log" | head -6 >&2
    summary+=("$harness: FOUND after ${runs:-?} runs (log $log)")
  else
    note=""
    [ "$slow" -eq 0 ] || note=", $slow slow inputs in $findings"
    summary+=("$harness: ${runs:-?} runs in $seconds s, nothing found$note")
  fi
done

if [ ${#summary[@]} -gt 0 ]; then
  echo "== summary"
  printf '%s\n' "${summary[@]}"
fi
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]}" >&2
  exit 1
fi
