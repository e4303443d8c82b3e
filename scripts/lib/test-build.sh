# shellcheck shell=bash
# Sourced by the scripts that use the test build (build/test): one way to configure it.

# configure_test_build: configures build/test as the test command builds it. Ninja for a new
# build directory: it schedules the compiles of every target together and spends less around
# them than Make; a directory configured before keeps its generator. Line tables are all the
# debug information a failing test needs (the package the tests make carries them as its
# debug symbols).
configure_test_build() {
  local generator=()
  [ -f build/test/CMakeCache.txt ] || ! command -v ninja >/dev/null || generator=(-G Ninja)
  cmake -S . -B build/test "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORBIX_TESTS=ON \
    -DORBIX_BENCH=ON -DORBIX_DEBUG_INFO=-g1 >/dev/null
}

# run_test_suite: runs every test of build/test headless, as the test command does: six job
# slots a core (tests/CMakeLists.txt says how the tests share them).
run_test_suite() {
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    ctest --test-dir build/test --output-on-failure -j"$(( 6 * $(nproc) ))"
}
