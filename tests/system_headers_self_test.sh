#!/usr/bin/env bash
# tests/system_headers.sh itself: it fails on a system header or a choice by operating system
# outside src/runtime/platform, and lets both be inside it.
set -euo pipefail
check="$(dirname "$0")/system_headers.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/app" "$tree/runtime/platform" "$tree/runtime/base"
printf '#include <vector>\n#include <SDL2/SDL.h>\n#include "runtime/base/text.h"\n' > "$tree/app/fine.cpp"
printf '#include <unistd.h>\n#ifdef _WIN32\n#endif\n' > "$tree/runtime/platform/side_posix.cpp"
bash "$check" "$tree" || { echo "refused a clean tree"; exit 1; }

for planted in '#include <unistd.h>' '#  include <sys/stat.h>' '#include <X11/Xlib.h>' \
               '#include <windows.h>' '#include <SDL2/SDL_syswm.h>' '#include <fontconfig/fontconfig.h>' \
               '#if defined(__linux__)' '#ifdef _WIN32'; do
  printf '%s\n' "$planted" > "$tree/runtime/base/planted.cpp"
  if out=$(bash "$check" "$tree"); then
    echo "let through: $planted"
    exit 1
  fi
  grep -q '^src/runtime/base/planted.cpp:1: ' <<<"$out" || { echo "no file:line for $planted: $out"; exit 1; }
done
echo ok
