#!/usr/bin/env bash
# Builds orbix for 64-bit Windows and packages it: installs what is missing, builds the
# libraries from Debian's source packages (cached, see windows-deps.sh), cross-builds
# orbix.exe in build/windows, stages the package folder, then zips it and makes the NSIS
# installer from it:
#   build/windows/orbix-<version>-windows-x64.zip
#   build/windows/orbix-<version>-windows-x64-setup.exe
#
#   scripts/ports/windows-package.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
repo=$PWD
target=x86_64-w64-mingw32
build=build/windows

step() { echo "== $* ($(date +%T))"; }

step "tools"
scripts/ports/install-windows-tools.sh
step "libraries"
prefixes=$(scripts/ports/windows-deps.sh)

step "orbix.exe"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
# The package strips the debug information: line tables are kept for the unit tests' stacks.
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/$target.cmake \
  -DORBIX_PORTS_PREFIXES="$prefixes" -DCMAKE_BUILD_TYPE=Release -DORBIX_DEBUG_INFO=-g1 \
  -DORBIX_TESTS=ON -DORBIX_BENCH=OFF \
  "${launcher[@]}" >/dev/null
nice -n 19 cmake --build "$build" -j2 --target orbix

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=orbix-$version-windows-x64
stage=$repo/$build/stage/$name
step "staging $name"
rm -rf "$build/stage"
mkdir -p "$stage/bin/fonts" "$stage/share/orbix" "$stage/licenses"

# The libraries orbix.exe loads, and those they load in turn, from the ports' prefixes and
# the compiler's runtime; what is found in neither is Windows' own.
IFS=';' read -r -a prefix_list <<<"$prefixes"
dll_dirs=()
for p in "${prefix_list[@]}"; do dll_dirs+=("$p/bin"); done
dll_dirs+=("/usr/$target/lib" "$(dirname "$($target-g++-posix -print-libgcc-file-name)")")
declare -A bundled=()
system_dlls=()
bundle() {          # an executable or library: copies the libraries it needs beside orbix.exe
  local dll dir found
  for dll in $($target-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'); do
    [ -z "${bundled[${dll,,}]:-}" ] || continue
    found=""
    for dir in "${dll_dirs[@]}"; do
      [ -f "$dir/$dll" ] && { found=$dir/$dll; break; }
    done
    bundled[${dll,,}]=${found:-system}
    if [ -z "$found" ]; then system_dlls+=("$dll"); continue; fi
    cp "$found" "$stage/bin/"
    licence_of "$found"
    bundle "$found"
  done
}
# The licence of a bundled library: its prefix's licences, or the copyright file of the
# Debian package that installed it.
licence_of() {
  local file=$1 p package
  for p in "${prefix_list[@]}"; do
    if [[ $file == "$p"/* ]]; then cp -r "$p/share/licenses/." "$stage/licenses/"; return; fi
  done
  package=$(dpkg -S "$file" | head -n 1 | cut -d: -f1)
  mkdir -p "$stage/licenses/$package"
  cp -L "/usr/share/doc/$package/copyright" "$stage/licenses/$package/copyright"
}
cp "$build/orbix.exe" "$stage/bin/"
bundle "$stage/bin/orbix.exe"
$target-strip --strip-unneeded "$stage/bin/"*.exe "$stage/bin/"*.dll
echo "Windows' own libraries it loads: ${system_dlls[*]}"

# The game as the Linux install ships it: the tracked files of demo/ without its generator.
# shellcheck source=tests/program/lib/game_data.sh
source tests/program/lib/game_data.sh
copy_game_data "$repo" "$stage/share/orbix"
rm -rf "$stage/share/orbix/make" "$stage/share/orbix/.gitignore" "$stage/share/orbix/COPYRIGHT.txt"

for face in Regular Bold Italic BoldItalic; do
  cp /usr/share/fonts/truetype/liberation2/LiberationSans-$face.ttf "$stage/bin/fonts/"
done
mkdir -p "$stage/licenses/fonts-liberation2"
cp /usr/share/doc/fonts-liberation2/copyright "$stage/licenses/fonts-liberation2/copyright"

# Notepad reads CR LF.
sed "s/@VERSION@/$version/; s/\$/\r/" packaging/windows/README.txt >"$stage/README.txt"
sed 's/$/\r/' COPYING >"$stage/COPYING.txt"

step "zip"
rm -f "$build/$name.zip"
(cd "$build/stage" && zip -qr -X "../$name.zip" "$name")

step "installer"
# The uninstaller removes exactly the staged files, then the folders left empty.
files=$repo/$build/stage/uninstall-files.nsh
# shellcheck disable=SC2016  # $INSTDIR is the installer's variable, written as it stands
(cd "$stage" &&
  find . -type f | sed 's|^\./||; s|\$|$$|g; s|/|\\|g; s|.*|  Delete "$INSTDIR\\&"|' &&
  find . -mindepth 1 -type d | sort -r | sed 's|^\./||; s|\$|$$|g; s|/|\\|g; s|.*|  RMDir "$INSTDIR\\&"|') >"$files"
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DFILES="$files" -DICON="$repo/$build/orbix.ico" \
  -DOUTFILE="$repo/$build/$name-setup.exe" packaging/windows/orbix.nsi

step "done"
ls -l "$build/$name.zip" "$build/$name-setup.exe"
