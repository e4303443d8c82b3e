#!/usr/bin/env bash
# Builds every library the browser build of orbix links, for wasm32-emscripten, from Debian's
# source packages of the same versions as this machine's amd64 -dev packages. Each library is
# kept, by version, in ${XDG_CACHE_HOME:-$HOME/.cache}/orbix-ports/wasm32-emscripten/
# <package>-<version>/ (the install tree under prefix/), so a second run builds nothing.
# Prints the install prefixes, one a line, for CMAKE_PREFIX_PATH.
#
# Not built for the browser: fontconfig (the fonts are bundled) and X11 (the page is the
# window). libsndfile is built without its external codecs (WAV, AIFF and the other
# uncompressed formats only): FLAC and Opus would add libFLAC and libopus builds.
#
# Long builds run under `nice -n 19` and two jobs (ORBIX_PORT_JOBS overrides): the machine
# is shared.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=scripts/ports/source-package.sh
source "$here/source-package.sh"

jobs=${ORBIX_PORT_JOBS:-2}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/orbix-ports/wasm32-emscripten
mkdir -p "$cache"
# Debian's emcc finds its node modules there even when another node comes first on the path.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
emcc_version=$(emcc --version | head -n 1)
# The checks of CMake and configure run what they build (type sizes, whether it runs at all):
# this emcc's scripts take node's fetch, when there is one, for a file path, so it is off.
node_emulator="$(command -v node);--no-experimental-fetch"
if node --no-experimental-fetch -e '' 2>/dev/null; then
  export NODE_OPTIONS="${NODE_OPTIONS:+$NODE_OPTIONS }--no-experimental-fetch"
fi

log() { echo "web-deps: $*" >&2; }

# The source version of the installed amd64 -dev package, e.g. 1.6.39-2+deb12u6.
installed_version() {
  dpkg-query -W -f='${source:Version}' "$1:amd64" 2>/dev/null ||
    dpkg-query -W -f='${source:Version}' "$1"
}

# Where a package's install tree is kept; the version's epoch is left out of the name.
port_dir() { echo "$cache/$1-${2#*:}"; }

# Lines given to every CMake library build: static, Release, installed into the prefix.
cmake_port() {
  local src=$1 prefix=$2
  shift 2
  nice -n 19 emcmake cmake -S "$src" -B "$src/build-wasm" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_POLICY_DEFAULT_CMP0074=NEW "-DCMAKE_CROSSCOMPILING_EMULATOR=$node_emulator" "$@" >&2
  nice -n 19 cmake --build "$src/build-wasm" -j"$jobs" >&2
  nice -n 19 cmake --install "$src/build-wasm" >&2
}

# zlib, libogg and libjpeg-turbo have none of the others under them; the rest name theirs.
zlib_flags() { echo "-DZLIB_INCLUDE_DIR=$ZLIB/include -DZLIB_LIBRARY=$ZLIB/lib/libz.a"; }

build_zlib() {
  (cd "$1" && CHOST=wasm32 nice -n 19 emconfigure ./configure --static --prefix="$2" >&2 &&
    nice -n 19 emmake make -j"$jobs" libz.a >&2 && nice -n 19 emmake make install >&2)
}
build_libpng1.6() {
  # shellcheck disable=SC2046
  cmake_port "$1" "$2" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    $(zlib_flags)
}
build_libjpeg-turbo() {
  # Its install rules take a relative library folder from the current one: given in full.
  cmake_port "$1" "$2" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
    -DCMAKE_INSTALL_LIBDIR="$2/lib"
  # Its install rules leave out the library and its pkg-config file for this system.
  mkdir -p "$2/lib"
  [ -e "$2/lib/libjpeg.a" ] || cp "$1/build-wasm/libjpeg.a" "$2/lib/"
  jpeg_pc "$2"
}
jpeg_pc() {
  mkdir -p "$1/lib/pkgconfig"
  [ -e "$1/lib/pkgconfig/libjpeg.pc" ] || printf '%s\n' "prefix=$1" 'libdir=${prefix}/lib' \
    'includedir=${prefix}/include' 'Name: libjpeg' 'Description: libjpeg-turbo for the browser' \
    'Version: 2.1.5' 'Libs: -L${libdir} -ljpeg' 'Cflags: -I${includedir}' >"$1/lib/pkgconfig/libjpeg.pc"
}
build_tiff() {
  # shellcheck disable=SC2046
  cmake_port "$1" "$2" -Dtiff-tools=OFF -Dtiff-tests=OFF -Dtiff-contrib=OFF -Dtiff-docs=OFF \
    -Dcxx=OFF -Dwebp=OFF -Dzstd=OFF -Dlzma=OFF -Djbig=OFF -Dlerc=OFF -Dlibdeflate=OFF \
    -Dpixarlog=OFF -Dold-jpeg=OFF -DJPEG_INCLUDE_DIR="$JPEG/include" \
    -DJPEG_LIBRARY="$JPEG/lib/libjpeg.a" $(zlib_flags)
}
build_libogg() { cmake_port "$1" "$2" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF; }
build_libvorbis() {
  cmake_port "$1" "$2" -DOGG_INCLUDE_DIR="$OGG/include" -DOGG_LIBRARY="$OGG/lib/libogg.a"
}
build_libsndfile() {
  cmake_port "$1" "$2" -DENABLE_EXTERNAL_LIBS=OFF -DENABLE_MPEG=OFF -DBUILD_PROGRAMS=OFF \
    -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DENABLE_CPACK=OFF -DINSTALL_MANPAGES=OFF \
    -DBUILD_REGTEST=OFF -DENABLE_PACKAGE_CONFIG=ON
}
build_libopenmpt() {
  # The library alone, decoding only the module formats themselves: orbix plays Ogg and
  # the others through its own decoders.
  (cd "$1" && nice -n 19 emconfigure ./configure --prefix="$2" \
    --disable-shared --enable-static --disable-openmpt123 --disable-examples --disable-tests \
    --disable-doxygen-doc --without-zlib --without-mpg123 --without-ogg --without-vorbis \
    --without-vorbisfile --without-sndfile --without-flac --without-portaudio \
    --without-portaudiocpp --without-pulseaudio >&2 &&
    nice -n 19 emmake make -j"$jobs" >&2 && nice -n 19 emmake make install >&2)
}
build_freetype() {
  # With the zlib above: without it FreeType links a copy of its own, which clashes.
  # shellcheck disable=SC2046
  cmake_port "$1" "$2" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON $(zlib_flags)
}
build_pugixml() { cmake_port "$1" "$2" -DPUGIXML_BUILD_TESTS=OFF; }
build_nlohmann-json3() { cmake_port "$1" "$2" -DJSON_BuildTests=OFF -DJSON_Install=ON; }
build_libsdl2() {
  # SDL's own: never emscripten's SDL port, which downloads.
  cmake_port "$1" "$2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF
}

# The versions to try for a source package, best first: the installed one, then the others of
# the same upstream version that apt knows, newest first (a mirror may lack a security
# update's sources; the log says which was built).
candidate_versions() {
  local name=$1 wanted=$2 upstream=${2%-*}
  echo "$wanted"
  apt-cache showsrc "$name" 2>/dev/null | sed -n 's/^Version: //p' | sort -u |
    while read -r v; do [ "$v" != "$wanted" ] && [ "${v%-*}" = "$upstream" ] && echo "$v"; done |
    sort -r -V
}

# port SOURCE-PACKAGE DEV-PACKAGE [VARIABLE]: builds one library unless a build of it is kept;
# VARIABLE names its prefix for the libraries built after it.
port() {
  local source_package=$1 dev_package=$2 variable=${3:-}
  local wanted version dir="" src work started=$SECONDS
  wanted=$(installed_version "$dev_package")
  mapfile -t versions < <(candidate_versions "$source_package" "$wanted")
  for version in "${versions[@]}"; do
    if [ "$(cat "$(port_dir "$source_package" "$version")/built-with" 2>/dev/null)" = "$emcc_version" ]; then
      dir=$(port_dir "$source_package" "$version")
      break
    fi
  done
  if [ -z "$dir" ]; then
    work=$(mktemp -d "$cache/.work-$source_package.XXXXXX")
    for version in "${versions[@]}"; do
      src=$(fetch_source_package "$source_package" "$version" "$work" 2>/dev/null) && break
      src=""
    done
    [ -n "$src" ] || { log "cannot fetch the sources of $source_package $wanted"; exit 1; }
    [ "$version" = "$wanted" ] || log "$source_package $wanted: its sources are not on the mirror; building $version"
    log "building $source_package $version"
    dir=$(port_dir "$source_package" "$version")
    rm -rf "$dir"
    mkdir -p "$dir"
    "build_$source_package" "$src" "$dir/prefix"
    rm -rf "$work"
    echo "$emcc_version" >"$dir/built-with"
    log "$source_package $version built in $((SECONDS - started)) s"
  fi
  [ -z "$variable" ] || printf -v "$variable" '%s' "$dir/prefix"
  echo "$dir/prefix"
}

port zlib zlib1g-dev ZLIB
port libpng1.6 libpng-dev
port libjpeg-turbo libjpeg62-turbo-dev JPEG
port tiff libtiff-dev
port libogg libogg-dev OGG
port libvorbis libvorbis-dev
port libsndfile libsndfile1-dev
port libopenmpt libopenmpt-dev
port freetype libfreetype-dev
port pugixml libpugixml-dev
port nlohmann-json3 nlohmann-json3-dev
port libsdl2 libsdl2-dev
