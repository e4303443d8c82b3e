#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORBIX_TESTS=ON >/dev/null
cmake --build build/test -j"$(nproc)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir build/test --output-on-failure -j"$(nproc)"

# The readers of outside bytes under libFuzzer with AddressSanitizer and UBSan (clang, its
# own build directory): every input that ever broke a reader, then each harness for 15 s.
cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORBIX_TESTS=OFF -DORBIX_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build/fuzz --target orbix_fuzzers -j"$(nproc)"
FUZZ_SKIP_PENDING=1 fuzz/run.sh build/fuzz 15
