#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless: the unit tests, the
# whole-program tests, the recorded games of the shipped data, and every input that ever
# broke a reader, replayed through its fuzz harness in this same build. The build also
# compiles every fuzz harness with a plain driver (they run only on those inputs here). The
# benchmarks (built apart: the orbix_benchmarks target) and the fuzzing itself (clang,
# sanitizers) are CI's further steps: .ci/run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests
# shellcheck source=scripts/lib/test-build.sh
source scripts/lib/test-build.sh
configure_test_build
cmake --build build/test -j"$(nproc)"
run_test_suite
