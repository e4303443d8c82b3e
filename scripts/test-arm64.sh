#!/usr/bin/env bash
# The arm64 Linux checks on an amd64 Debian machine: installs what is missing, cross-builds
# orbix for aarch64 in build/arm64 and, under qemu, runs the unit tests, every input that
# ever broke a reader, and the recorded games of the shipped data; then draws the recorded
# benchmark frames with the arm64 and an amd64 build and fails unless every
# frame has the same pixels.
#
#   scripts/test-arm64.sh [--frames SIZES]   SIZES as frame_bench names them, e.g. 1920x1080
set -euo pipefail
cd "$(dirname "$0")/.."
frame_sizes=""
case "${1:-}" in
  --frames) frame_sizes=${2:?"--frames needs sizes, e.g. 1920x1080"} ;;
  "") ;;
  *) echo "usage: $0 [--frames SIZES]" >&2; exit 2 ;;
esac

scripts/install-deps.sh --tests
scripts/install-arm64-deps.sh
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
jobs=-j"$(nproc)"

# Line tables only, as the test build: a failing test's stack still names its lines, and
# the compile is much shorter than with full debug information.
cmake -S . -B build/arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORBIX_DEBUG_INFO=-g1 -DORBIX_TESTS=ON -DORBIX_BENCH=ON \
  "${launcher[@]}" >/dev/null
# What runs below and nothing more: the program, the unit tests, the harnesses that have
# regression inputs, the frame benchmark.
regression_targets=()
for dir in fuzz/regressions/*/; do regression_targets+=("$(basename "$dir")_plain"); done
cmake --build build/arm64 "$jobs" --target orbix orbix_tests frame_bench "${regression_targets[@]}"
# The amd64 frames come from the test build, which the test command has built already.
# shellcheck source=scripts/lib/test-build.sh
source scripts/lib/test-build.sh
configure_test_build
reference=build/test
cmake --build "$reference" "$jobs" --target frame_bench

# No binfmt registration is needed (nor possible in most containers): qemu is named on each
# run, and finds the arm64 loader and libraries where the :arm64 packages put them. Its -L
# option must not be used: it pairs the cross toolchain's loader with the system's libc, and
# the first thread hangs.
qemu="qemu-aarch64-static"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
status=0

echo "== unit tests under $qemu"
# In one process a core, as under Wine: qemu spends a third of a second starting each process,
# which was more than most tests take. Not here: the whole-program tests (a real window under
# Xvfb, driven by xdotool, far too slow emulated) and the recorded games (below, through qemu);
# nor the three tests that run their case in a copy of the test program started anew (two of
# them, and a death test of the "threadsafe" style), which qemu without a binfmt registration
# cannot start ("Exec format error"); nor the one that starts a missing program: glibc's
# posix_spawn learns of a failed exec through the memory it shares with the child, which
# qemu-user does not share (its vfork is a fork), so the start looks successful.
in_a_new_process='ActionsBeforeAnyControlsAreChosen.*:*.WithoutADisplayAMissingGraphicsListEndsTheProgramAtOnce'
in_a_new_process+=':BandThreadChoice.TheThreadsChosenAtRunTimeDrawWhatOneThreadDraws'
in_a_new_process+=':PlatformChildProcess.SaysWhyAProgramCannotStart'
# Nor, for time, the long game that watches the ship: its eight minutes of play take four and
# a half emulated, the longest of all; it checks the game's own rule, the same on every
# processor, and the recorded games below prove the simulation here is amd64's.
left_out="$in_a_new_process:ShipSeenTest.WheneverTheShieldShowsTheShipIsSeen"
work=$(mktemp -d /tmp/orbix-arm64.XXXXXX)
trap 'rm -rf "$work"' EXIT
unit_tests() { (cd build/arm64/tests && "$qemu" ./orbix_tests "$@"); }
# shellcheck source=scripts/lib/unit-test-shards.sh
source scripts/lib/unit-test-shards.sh
run_unit_test_shards "under $qemu" "$work" "$left_out" unit_tests || status=1

echo "== fuzz regression inputs under $qemu"
# The toolchain file names qemu as ctest's runner. Six job slots a core, as the test command
# gives them.
ctest --test-dir build/arm64 -L fuzz --output-on-failure -j"$(( 6 * $(nproc) ))" || status=1

echo "== recorded games under $qemu"
wrapper=build/arm64/orbix-under-qemu
printf '#!/bin/sh\nexec %s "%s" "$@"\n' "$qemu" "$PWD/build/arm64/orbix" >"$wrapper"
chmod +x "$wrapper"
for replay in tests/replays/*.orbixreplay; do
  tests/replays/verify.sh "$wrapper" "$PWD" "$replay" || status=1
done

echo "== recorded benchmark frames, arm64 against amd64"
filter=()
[ -n "$frame_sizes" ] && filter=("--benchmark_filter=$frame_sizes")
"$reference/bench/frame_bench" --frame_digests "${filter[@]}" >"$work/amd64" 2>/dev/null
"$qemu" build/arm64/bench/frame_bench --frame_digests "${filter[@]}" >"$work/arm64" 2>/dev/null
if [ ! -s "$work/amd64" ] || ! diff -u "$work/amd64" "$work/arm64"; then
  echo "FAIL: arm64 draws other pixels than amd64 in the frames above (size level filter frame digest)" >&2
  status=1
else
  echo "$(wc -l <"$work/amd64") frames drawn alike"
fi
[ "$status" = 0 ] || exit "$status"
