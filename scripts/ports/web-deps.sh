#!/usr/bin/env bash
# Builds every library the browser build of orbix links, for wasm32-emscripten, from Debian's
# source packages of the same versions as this machine's amd64 -dev packages. Each library is
# kept, by version, in ${ORBIX_PORTS_CACHE:-${XDG_CACHE_HOME:-~/.cache}/orbix-ports}/
# wasm32-emscripten/<package>-<version>/ (the install tree under prefix/), so a second run
# builds nothing. Libraries that need none of each other build side by side (library-builds.sh
# says how many and how to time them). Prints the install prefixes, one a line, for
# CMAKE_PREFIX_PATH; what the builds print goes to a log per library, named on stderr when
# it fails. Exit status 3: a source package could not be downloaded.
#
# Not built for the browser: fontconfig (the fonts are bundled) and X11 (the page is the
# window). libsndfile is built without its external codecs (WAV, AIFF and the other
# uncompressed formats only): FLAC and Opus would add libFLAC and libopus builds.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=scripts/ports/source-package.sh
source "$here/source-package.sh"
# shellcheck source=scripts/ports/library-builds.sh
source "$here/library-builds.sh"

port_target=wasm32-emscripten
cache=$ports_cache/$port_target
mkdir -p "$cache"
# Debian's emcc finds its node modules there even when another node comes first on the path.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# Debian's emcc runs under Debian's python3, not whichever python3 a user's path puts first
# (a version manager's shims cost a shell and more at each of the builds' many emcc calls).
[ ! -x /usr/bin/python3 ] || export EMSDK_PYTHON=${EMSDK_PYTHON:-/usr/bin/python3}
emcc_version=$(emcc --version | sed -n 1p)
# The checks of CMake and configure run what they build (type sizes, whether it runs at all):
# this emcc's scripts take node's fetch, when there is one, for a file path, so it is off.
node_emulator="$(command -v node);--no-experimental-fetch"
if node --no-experimental-fetch -e '' 2>/dev/null; then
  export NODE_OPTIONS="${NODE_OPTIONS:+$NODE_OPTIONS }--no-experimental-fetch"
fi

# The page is downloaded before it plays: its libraries are optimised for size. Its frames
# go mostly to orbix's own code, which cmake/web.cmake builds for speed where a frame runs.
port_optimise="-Os"
port_cmake_release=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_C_FLAGS_RELEASE=$port_optimise -DNDEBUG"
  "-DCMAKE_CXX_FLAGS_RELEASE=$port_optimise -DNDEBUG")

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
  port_step configure emcmake cmake -S "$src" -B "$src/build-wasm" "${port_cmake_release[@]}" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_POLICY_DEFAULT_CMP0074=NEW "-DCMAKE_CROSSCOMPILING_EMULATOR=$node_emulator" "$@" >&2
  port_step build cmake --build "$src/build-wasm" -j"$port_jobs" >&2
  port_step install cmake --install "$src/build-wasm" >&2
}

# zlib, libogg and libjpeg-turbo have none of the others under them; the rest name theirs.
zlib_flags() { echo "-DZLIB_INCLUDE_DIR=$ZLIB/include -DZLIB_LIBRARY=$ZLIB/lib/libz.a"; }

build_zlib() {
  (cd "$1" && CHOST=wasm32 CFLAGS="$port_optimise" port_step configure emconfigure ./configure \
      --static --prefix="$2" >&2 &&
    port_step build emmake make -j"$port_jobs" libz.a >&2 && port_step install emmake make install >&2)
}
build_libpng1.6() {
  # shellcheck disable=SC2046
  cmake_port "$1" "$2" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    $(zlib_flags)
}
build_libjpeg-turbo() {
  # Its command-line programs and test tools build whatever the options: the library alone.
  port_step configure emcmake cmake -S "$1" -B "$1/build-wasm" "${port_cmake_release[@]}" \
    -DCMAKE_INSTALL_PREFIX="$2" -DCMAKE_INSTALL_LIBDIR=lib -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
    -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF "-DCMAKE_CROSSCOMPILING_EMULATOR=$node_emulator" >&2
  port_step build cmake --build "$1/build-wasm" -j"$port_jobs" --target jpeg-static >&2
  install_jpeg_headers "$1" "$1/build-wasm" "$2"
  cp "$1/build-wasm/libjpeg.a" "$2/lib/"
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
# The module formats the page reads: the Amiga's (ProTracker and the SoundTracker and
# ProTracker 3.6 variants saved as .mod) and the PC trackers' (Scream Tracker 3, MultiTracker,
# FastTracker 2, Impulse Tracker), a module being known by its contents whatever its name.
# The library's other thirty-odd loaders are a third of its code.
openmpt_formats=(MOD M15 ICE PT36 S3M MTM XM IT)

# keep_openmpt_formats SOURCE: leaves only openmpt_formats in the library's table of
# loaders, and fails when the table does not read as expected.
keep_openmpt_formats() {
  local table=$1/soundlib/Sndfile.cpp keep
  keep=$(IFS='|'; echo "${openmpt_formats[*]}")
  grep -Eq "^\s*MPT_DECLARE_FORMAT\((${keep})\),\s*$" "$table" || return 1
  sed -E -i "/^\s*MPT_DECLARE_FORMAT\((${keep})\),\s*$/b; /^\s*MPT_DECLARE_FORMAT\([A-Za-z0-9_]+\),\s*$/d" "$table"
  [ "$(grep -Ec '^\s*MPT_DECLARE_FORMAT\([A-Za-z0-9_]+\),' "$table")" = "${#openmpt_formats[@]}" ]
}

build_libopenmpt() {
  # The library alone, decoding only the module formats themselves: orbix plays Ogg and
  # the others through its own decoders.
  keep_openmpt_formats "$1" || { echo "libopenmpt's table of loaders is not as expected" >&2; return 1; }
  (cd "$1" && port_step configure emconfigure ./configure --prefix="$2" \
    --disable-shared --enable-static --disable-openmpt123 --disable-examples --disable-tests \
    --disable-doxygen-doc --without-zlib --without-mpg123 --without-ogg --without-vorbis \
    --without-vorbisfile --without-sndfile --without-flac --without-portaudio \
    --without-portaudiocpp --without-pulseaudio CFLAGS="$port_optimise" CXXFLAGS="$port_optimise" >&2 &&
    port_step build emmake make -j"$port_jobs" >&2 && port_step install emmake make install >&2)
}
build_freetype() {
  # The page opens one font, its own TrueType one: FreeType's TrueType driver, its automatic
  # hinter (proof-quality text) and its renderers, without the drivers of the other formats.
  cat >"$1/include/freetype/config/ftmodule.h" <<'EOF'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
EOF
  # With the zlib above: without it FreeType links a copy of its own, which clashes.
  # shellcheck disable=SC2046
  cmake_port "$1" "$2" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON $(zlib_flags)
}
build_pugixml() { cmake_port "$1" "$2" -DPUGIXML_BUILD_TESTS=OFF; }
build_nlohmann-json3() { cmake_port "$1" "$2" -DJSON_BuildTests=OFF -DJSON_Install=ON; }
build_libsdl2() {
  # SDL's own: never emscripten's SDL port, which downloads.
  # shellcheck disable=SC2046
  cmake_port "$1" "$2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF \
    $(sdl_unused_options)
}

declare -A library_needs=(
  [libpng1.6]=zlib [tiff]="zlib libjpeg-turbo" [libvorbis]=libogg [freetype]=zlib
) dev_package_of=(
  [zlib]=zlib1g-dev [libpng1.6]=libpng-dev [libjpeg-turbo]=libjpeg62-turbo-dev [tiff]=libtiff-dev
  [libogg]=libogg-dev [libvorbis]=libvorbis-dev [libsndfile]=libsndfile1-dev
  [libopenmpt]=libopenmpt-dev [freetype]=libfreetype-dev [pugixml]=libpugixml-dev
  [nlohmann-json3]=nlohmann-json3-dev [libsdl2]=libsdl2-dev
)
order=(zlib libpng1.6 libjpeg-turbo tiff libogg libvorbis libsndfile libopenmpt freetype pugixml
       nlohmann-json3 libsdl2)

# build_key SOURCE-PACKAGE: what a kept build of it was made with: the compiler and the
# way the package is built (its build function and the helpers and settings under it), so
# that a change to the flags rebuilds it.
build_key() {
  echo "$emcc_version; $(
    { declare -f "build_$1" cmake_port zlib_flags sdl_unused_options install_jpeg_headers \
        keep_openmpt_formats; declare -p port_optimise port_cmake_release openmpt_formats; } |
      sha256sum | cut -c1-16)"
}

# build_library SOURCE-PACKAGE: builds it unless a build of it (of the installed version or,
# when the mirror lacked that one's sources, of another revision) is kept, and writes its
# prefix to file descriptor 3.
build_library() {
  local source_package=$1 wanted version dir="" fetched src work started=$SECONDS key
  wanted=$(installed_version "${dev_package_of[$source_package]}")
  key=$(build_key "$source_package")
  for version in $(source_versions "$source_package" "$wanted"); do
    if [ "$(cat "$(port_dir "$source_package" "$version")/built-with" 2>/dev/null)" = "$key" ]; then
      dir=$(port_dir "$source_package" "$version")
      break
    fi
  done
  if [ -z "$dir" ]; then
    local need
    for need in ${library_needs[$source_package]:-}; do
      case $need in
        zlib) ZLIB=$(library_prefix zlib) ;;
        libjpeg-turbo) JPEG=$(library_prefix libjpeg-turbo) ;;
        libogg) OGG=$(library_prefix libogg) ;;
      esac
    done
    work=$(mktemp -d "$cache/.work-$source_package.XXXXXX")
    fetched=$(fetch_source_package "$source_package" "$wanted" "$work") || return 3
    port_note fetch $((SECONDS - started))
    read -r version src <<<"$fetched"
    dir=$(port_dir "$source_package" "$version")
    rm -rf "$dir"
    mkdir -p "$dir"
    "build_$source_package" "$src" "$dir/prefix"
    rm -rf "$work"
    echo "$key" >"$dir/built-with"
    echo "== $port_target: $source_package $version built in $((SECONDS - started)) s"
  fi
  echo "$dir/prefix" >&3
}

build_libraries "${order[@]}"
for library in "${order[@]}"; do library_prefix "$library"; done
rm -rf "$port_prefixes"
