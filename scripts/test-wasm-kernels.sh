#!/usr/bin/env bash
# The rasterizer's WebAssembly vector kernels against its plain C++ ones, under node: builds
# the kernel comparison tests (tests/runtime/draw/span_kernels_test.cpp) with Debian's
# emscripten and googletest sources, vectors on as the browser build has them, and runs them.
# Needs none of the libraries the page is built with. Installs what is missing.
#
#   scripts/test-wasm-kernels.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORBIX_WASM_KERNELS_BUILD:-$root/build/wasm-kernels}
# shellcheck source=scripts/lib/debian-packages.sh
source "$root/scripts/lib/debian-packages.sh"
install_missing_packages emscripten nodejs googletest

# Debian's emcc finds its node modules there even when another node comes first on the path.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
if node --no-experimental-fetch -e '' 2>/dev/null; then
  export NODE_OPTIONS="${NODE_OPTIONS:+$NODE_OPTIONS }--no-experimental-fetch"
fi

gtest=/usr/src/googletest/googletest
draw=$root/src/runtime/draw
mkdir -p "$build"
flags=(-std=c++20 -O2 -msimd128 -Wall -Wextra -I"$root/src" -I"$root/tests" -I"$gtest/include"
       -I"$gtest")
objects=()
compile() {  # compile SOURCE: one object in $build, rebuilt when its source is newer
  local object
  object="$build/$(basename "${1%.*}").o"
  if [ ! -f "$object" ] || [ "$1" -nt "$object" ] || [ -n "$(find "$root/src" "$root/tests" \
       -name '*.h' -newer "$object" -print -quit)" ]; then
    nice em++ "${flags[@]}" -c "$1" -o "$object"
  fi
  objects+=("$object")
}
for source in "$gtest/src/gtest-all.cc" "$gtest/src/gtest_main.cc" \
              "$root/tests/runtime/draw/span_kernels_test.cpp" \
              "$draw"/span_kernels*.cpp "$draw/pixel_spans.cpp" "$draw/texel_sampling.cpp" \
              "$draw/blend_factors.cpp"; do
  compile "$source"
done
nice em++ "${flags[@]}" "${objects[@]}" -sALLOW_MEMORY_GROWTH=1 -o "$build/span_kernels_test.js"
node "$build/span_kernels_test.js"
