#!/usr/bin/env bash
# Builds, for 64-bit Windows, every library orbix links, from Debian's source packages of the
# same versions as the Linux build's -dev packages installed here (zlib comes built from
# Debian's own MinGW package). Each library gets its own install prefix in the cache,
#   ${ORBIX_PORTS_CACHE:-${XDG_CACHE_HOME:-~/.cache}/orbix-ports}/x86_64-w64-mingw32/<source package>-<version>/
# kept from run to run, so a second run builds nothing. Libraries that need none of each
# other build side by side (library-builds.sh says how many and how to time them). Prints
# the prefixes, ;-separated, on its last line (the value of ORBIX_PORTS_PREFIXES); what the
# builds print goes to a log per library, named on stderr when it fails. Exit status 3: a
# source package could not be downloaded.
#
#   scripts/ports/windows-deps.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
# shellcheck source=scripts/ports/source-package.sh
source "$here/source-package.sh"
# shellcheck source=scripts/ports/library-builds.sh
source "$here/library-builds.sh"
port_target=x86_64-w64-mingw32
target=$port_target
cache=$ports_cache/$target
toolchain=$repo/cmake/$target.cmake
mkdir -p "$cache"
exec 3>&1 1>&2

# Each library: its Debian source package, the amd64 package whose version the Linux build
# uses, and the libraries it builds against.
libraries=(
  "nlohmann-json3 nlohmann-json3-dev"
  "libpng1.6      libpng-dev"
  "libjpeg-turbo  libjpeg62-turbo-dev"
  "tiff           libtiff-dev         libjpeg-turbo"
  "libogg         libogg-dev"
  "libvorbis      libvorbis-dev       libogg"
  "freetype       libfreetype-dev     libpng1.6"
  "flac           libflac-dev         libogg"
  "opus           libopus-dev"
  "libsndfile     libsndfile1-dev     libogg libvorbis flac opus"
  "libopenmpt     libopenmpt-dev      libogg libvorbis"
  "pugixml        libpugixml-dev"
  "libsdl2        libsdl2-dev"
)
declare -A library_needs=() dev_package_of=()
order=()
for entry in "${libraries[@]}"; do
  read -r package dev_package needs <<<"$entry"
  order+=("$package")
  dev_package_of[$package]=$dev_package
  library_needs[$package]=$needs
done

prefixes=()        # of the libraries this one builds against
prefix=""          # of the library being built

# A project whose programs cannot be switched off names its library's targets in
# library_targets and installs what they made itself.
library_targets=()
cmake_build() {     # source directory, then the project's own options
  local source=$1; shift
  local joined; joined=$(IFS=';'; echo "${prefixes[*]}")
  port_step configure cmake -S "$source" -B "$work/build" -G "Unix Makefiles" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DORBIX_PORTS_PREFIXES="$joined" \
    "${port_cmake_release[@]}" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$joined" -DBUILD_SHARED_LIBS=ON "$@"
  if [ ${#library_targets[@]} -gt 0 ]; then
    port_step build cmake --build "$work/build" -j"$port_jobs" --target "${library_targets[@]}"
  else
    port_step build cmake --build "$work/build" -j"$port_jobs"
    port_step install cmake --install "$work/build"
  fi
}

# MinGW's C library has no checked memcpy and the like: a project that fortifies its sources
# (opus) finds them in GCC's libssp.
autotools_build() { # source directory, then configure's own options
  local source=$1; shift
  # libtool makes no DLL unless it finds every library linked, GCC's own (libssp) included.
  local pc=/usr/$target/lib/pkgconfig cppflags=""
  local ldflags
  ldflags="-L$(dirname "$($target-gcc-posix -print-libgcc-file-name)")"
  for p in "${prefixes[@]}"; do
    pc+=":$p/lib/pkgconfig"; cppflags+=" -I$p/include"; ldflags+=" -L$p/lib"
  done
  mkdir -p "$work/build"
  (cd "$work/build" &&
    PKG_CONFIG_LIBDIR=$pc PKG_CONFIG_PATH="" port_step configure "$source/configure" --host=$target \
      --prefix="$prefix" --enable-shared --disable-static \
      CC=$target-gcc-posix CXX=$target-g++-posix CPPFLAGS="$cppflags" LDFLAGS="$ldflags" \
      CFLAGS="$port_optimise" CXXFLAGS="$port_optimise" LIBS="-lssp" "$@" &&
    port_step build make -j"$port_jobs" && port_step install make install)
}

build_nlohmann_json3() { cmake_build "$1" -DJSON_BuildTests=OFF -DJSON_Install=ON; }
build_libpng1_6() { cmake_build "$1" -DPNG_SHARED=ON -DPNG_STATIC=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF; }
# Its command-line programs and test tools build whatever the options: the library alone.
build_libjpeg_turbo() {
  library_targets=(jpeg)
  cmake_build "$1" -DENABLE_SHARED=ON -DENABLE_STATIC=OFF -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF
  install_jpeg_headers "$1" "$work/build" "$prefix"
  mkdir -p "$prefix/bin"
  cp "$work/build/libjpeg-62.dll" "$prefix/bin/"
  find "$work/build" -name libjpeg.dll.a -exec cp {} "$prefix/lib/" \;
}
build_tiff() {
  cmake_build "$1" -Dtiff-tools=OFF -Dtiff-tests=OFF -Dtiff-contrib=OFF -Dtiff-docs=OFF \
    -Dzlib=ON -Djpeg=ON -Dlzma=OFF -Dzstd=OFF -Dwebp=OFF -Djbig=OFF -Dlibdeflate=OFF \
    -Dlerc=OFF -Dpixarlog=ON -Dcxx=OFF
}
# Its .def file names the library ogg.dll, which is what every import library built from it
# asks for; the build names the file libogg.dll.
build_libogg() {
  cmake_build "$1" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
  mv "$prefix/bin/libogg.dll" "$prefix/bin/ogg.dll"
}
# Its CMake build hands MinGW's linker a .def file without a library name, which it rejects.
build_libvorbis() { autotools_build "$1" --disable-docs --disable-examples --disable-oggtest; }
build_freetype() {
  cmake_build "$1" -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
build_flac() {
  cmake_build "$1" -DWITH_OGG=ON -DBUILD_CXXLIBS=OFF -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF \
    -DBUILD_DOCS=OFF -DBUILD_TESTING=OFF -DINSTALL_MANPAGES=OFF -DWITH_STACK_PROTECTOR=OFF
}
build_opus() { autotools_build "$1" --disable-doc --disable-extra-programs; }
build_libsndfile() {
  cmake_build "$1" -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF \
    -DBUILD_REGTEST=OFF -DENABLE_EXTERNAL_LIBS=ON -DENABLE_MPEG=OFF -DENABLE_CPACK=OFF \
    -DINSTALL_MANPAGES=OFF -DENABLE_PACKAGE_CONFIG=ON
}
# MP3 samples inside modules are rare: mpg123 is left out; Vorbis samples are read.
build_libopenmpt() {
  autotools_build "$1" --without-mpg123 --with-vorbis --with-vorbisfile --with-zlib \
    --without-pulseaudio --without-portaudio --without-portaudiocpp --without-sndfile \
    --without-flac --disable-openmpt123 --disable-examples --disable-tests --disable-doxygen-doc
}
build_pugixml() { cmake_build "$1" -DPUGIXML_BUILD_TESTS=OFF; }
build_libsdl2() {
  # shellcheck disable=SC2046
  cmake_build "$1" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF $(sdl_unused_options)
}

licences() {        # unpacked source, package: Debian's copyright and upstream's licence texts
  local source=$1 package=$2 dest=$prefix/share/licenses/$2
  mkdir -p "$dest"
  cp "$source/debian/copyright" "$dest/copyright"
  find "$source" -maxdepth 1 -type f \( -iname 'copying*' -o -iname 'license*' -o -iname 'licence*' \
    -o -iname 'copyright*' -o -iname 'lgpl*' -o -iname 'gpl*' \) -exec cp {} "$dest/" \;
}

# The version of the -dev package the build machine's own architecture has installed (the
# arm64 port installs :arm64 builds beside).
installed_version() {
  dpkg-query -W -f='${Version}\n' "$1:$(dpkg --print-architecture)" 2>/dev/null ||
    dpkg-query -W -f='${Version}\n' "$1" | head -n 1
}

# build_library PACKAGE: builds it into its prefix unless a complete build is kept there, and
# writes the prefix to file descriptor 3.
build_library() {
  local package=$1 version need built_from source
  version=$(installed_version "${dev_package_of[$package]}")
  prefix=$cache/$package-${version//:/_}
  prefixes=()
  for need in ${library_needs[$package]}; do prefixes+=("$(library_prefix "$need")"); done
  # Two runs at once build each library once: the second waits for the first.
  exec {lock}>"$prefix.lock"
  flock "$lock"
  if [ ! -f "$prefix/.complete" ]; then
    local started=$SECONDS
    rm -rf "$prefix"
    work=$cache/work/$package-${version//:/_}
    rm -rf "$work"; mkdir -p "$work/source"
    local fetched fetch_started=$SECONDS
    fetched=$(fetch_source_package "$package" "$version" "$work/source") || return 3
    port_note fetch $((SECONDS - fetch_started))
    read -r built_from source <<<"$fetched"
    "build_${package//[.-]/_}" "$source"
    licences "$source" "$package"
    echo "$package $built_from" >"$prefix/source-version"
    touch "$prefix/.complete"
    rm -rf "$work"
    echo "== $target: $package $version built in $((SECONDS - started)) s (from source $built_from)"
  fi
  exec {lock}>&-
  echo "$prefix" >&3
}

# Called on its own, not in a condition: bash would then ignore every failure inside the
# builds, and a library whose compile failed would be kept as built.
build_libraries "${order[@]}"
all=()
for package in "${order[@]}"; do all+=("$(library_prefix "$package")"); done
rm -rf "$port_prefixes"
(IFS=';'; echo "${all[*]}") >&3
