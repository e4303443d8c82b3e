#!/usr/bin/env bash
# What differs between operating systems lives in src/runtime/platform: no other source file
# includes a header beyond the C++ standard library and the libraries the program is built
# on (no POSIX, X11, fontconfig or Windows header), nor chooses code by operating system.
# Prints every such line as file:line and fails when there is one.
#
#   tests/system_headers.sh [src directory]
set -euo pipefail
src="${1:-$(dirname "$0")/../src}"
cd "$src"

standard='algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat
  charconv chrono cinttypes climits clocale cmath codecvt compare complex concepts
  condition_variable coroutine csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring
  ctime cuchar cwchar cwctype deque exception execution expected filesystem format
  forward_list fstream functional future initializer_list iomanip ios iosfwd iostream istream
  iterator latch limits list locale map memory memory_resource mutex new numbers numeric
  optional ostream queue random ranges ratio regex scoped_allocator semaphore set
  shared_mutex source_location span sstream stack stdexcept stop_token streambuf string
  string_view syncstream system_error thread tuple type_traits typeindex typeinfo
  unordered_map unordered_set utility valarray variant vector version'
# The libraries, by header or folder. SDL_syswm.h is left out: it brings in X11 or Windows.
libraries='SDL.h SDL2/* ft2build.h png.h jpeglib.h jerror.h tiffio.h vorbis/* sndfile.h
  libopenmpt/* pugixml.hpp nlohmann/* zlib.h'
# The compiler's own headers for a processor's vector instructions: they differ by processor,
# not by operating system (the rasterizer's inner loops use them).
intrinsics='emmintrin.h immintrin.h arm_neon.h wasm_simd128.h'

allowed() {
  local header="$1" pattern
  [ "$header" = SDL2/SDL_syswm.h ] && return 1
  for pattern in $standard $libraries $intrinsics; do
    # shellcheck disable=SC2053
    [[ "$header" == $pattern ]] && return 0
  done
  return 1
}

bad=0
while IFS=: read -r file line text; do
  header="${text#*<}"
  header="${header%%>*}"
  allowed "$header" && continue
  echo "src/$file:$line: includes <$header>, a system header: it belongs behind runtime/platform"
  bad=1
done < <(find . \( -name '*.h' -o -name '*.cpp' \) -not -path './runtime/platform/*' | sed 's|^\./||' |
           sort | xargs grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*<' /dev/null || true)

while IFS=: read -r file line text; do
  echo "src/$file:$line: chooses code by operating system: that choice belongs in runtime/platform"
  bad=1
done < <(find . \( -name '*.h' -o -name '*.cpp' \) -not -path './runtime/platform/*' | sed 's|^\./||' |
           sort | xargs grep -n -E '^[[:space:]]*#[[:space:]]*(if|ifdef|ifndef|elif).*(_WIN32|_WIN64|__linux__|__unix__|__APPLE__|__MINGW)' /dev/null || true)
exit $bad
