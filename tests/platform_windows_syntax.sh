#!/usr/bin/env bash
# The Windows side of src/runtime/platform compiles with Debian's MinGW-w64 compiler, and
# every concern has both sides: NAME_windows.cpp beside NAME_posix.cpp (or the Linux-only
# NAME_x11.cpp, NAME_fontconfig.cpp). The Linux build never compiles the Windows side, so
# this is where a slip in it shows before the cross build.
#
#   tests/platform_windows_syntax.sh MINGW_CXX [src directory]
set -euo pipefail
compiler="$1"
src="${2:-$(dirname "$0")/../src}"
cd "$src"

bad=0
for side in runtime/platform/*_windows.cpp; do
  name="${side%_windows.cpp}"
  found=no
  for other in "$name"_posix.cpp "$name"_x11.cpp "$name"_fontconfig.cpp; do
    [ -f "$other" ] && found=yes
  done
  [ $found = yes ] || { echo "$side: no POSIX side beside it"; bad=1; }
done
for side in runtime/platform/*_posix.cpp runtime/platform/*_x11.cpp runtime/platform/*_fontconfig.cpp; do
  name="${side%_*.cpp}"
  [ -f "$name"_windows.cpp ] || { echo "$side: no Windows side beside it"; bad=1; }
done

# The Windows sides and the files every side shares (the browser build has sides of its own),
# read in one go as the Windows build's batches read them: windows.h is parsed once, not once
# a file. Where that fails, each file on its own names the one that does not compile.
files=()
for file in runtime/platform/*.cpp; do
  [[ "$file" =~ _(posix|x11|fontconfig|browser)\.cpp$ ]] || files+=("$file")
done
syntax() { "$compiler" -std=c++20 -fsyntax-only -Wall -Wextra -Werror -I. "$@"; }
if ! printf '#include "%s"\n' "${files[@]}" | syntax -x c++ -; then
  for file in "${files[@]}"; do
    syntax "$file" || { echo "$file: does not compile for Windows"; bad=1; }
  done
  [ $bad = 1 ] || { echo "the Windows side compiles file by file, but not read in one go"; bad=1; }
fi
exit $bad
