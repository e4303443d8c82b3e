#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless: the unit tests, the
# whole-program tests, the recorded games of the shipped data, and every input that ever
# broke a reader, replayed through its fuzz harness in this same build. The build also
# compiles the benchmarks and every fuzz harness with a plain driver (none of them runs
# here). The fuzzing itself (clang, sanitizers) is CI's second step: .ci/run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests
# shellcheck source=scripts/lib/test-build.sh
source scripts/lib/test-build.sh
configure_test_build
cmake --build build/test -j"$(nproc)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# Four job slots a core: the tests that compute take four each, the whole-program tests,
# which mostly wait, one (tests/CMakeLists.txt).
ctest --test-dir build/test --output-on-failure -j"$(( 4 * $(nproc) ))"
