#!/usr/bin/env bash
# Builds, for 64-bit Windows, every library orbix links, from Debian's source packages of the
# same versions as the Linux build's -dev packages installed here (zlib comes built from
# Debian's own MinGW package). Each library gets its own install prefix in the cache,
#   ${XDG_CACHE_HOME:-~/.cache}/orbix-ports/x86_64-w64-mingw32/<source package>-<version>/
# kept from run to run, so a second run builds nothing. Prints the prefixes, ;-separated,
# on its last line (the value of ORBIX_PORTS_PREFIXES); the build's output goes to stderr.
#
#   scripts/ports/windows-deps.sh
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
target=x86_64-w64-mingw32
cache=${XDG_CACHE_HOME:-$HOME/.cache}/orbix-ports/$target
toolchain=$repo/cmake/$target.cmake
jobs=-j2
mkdir -p "$cache"
exec 3>&1 1>&2

# Each library: its Debian source package, the amd64 package whose version the Linux build
# uses, and its build step below. In build order: a library comes after those it needs.
libraries=(
  "nlohmann-json3 nlohmann-json3-dev build_nlohmann_json"
  "libpng1.6      libpng-dev          build_png"
  "libjpeg-turbo  libjpeg62-turbo-dev build_jpeg"
  "tiff           libtiff-dev         build_tiff"
  "libogg         libogg-dev          build_ogg"
  "libvorbis      libvorbis-dev       build_vorbis"
  "freetype       libfreetype-dev     build_freetype"
  "flac           libflac-dev         build_flac"
  "opus           libopus-dev         build_opus"
  "libsndfile     libsndfile1-dev     build_sndfile"
  "libopenmpt     libopenmpt-dev      build_openmpt"
  "pugixml        libpugixml-dev      build_pugixml"
  "libsdl2        libsdl2-dev         build_sdl2"
)

prefixes=()        # of the libraries built so far, which later ones build against
prefix=""          # of the library being built

run() { nice -n 19 "$@"; }

cmake_build() {     # source directory, then the project's own options
  local source=$1; shift
  local joined; joined=$(IFS=';'; echo "${prefixes[*]}")
  run cmake -S "$source" -B "$work/build" -G "Unix Makefiles" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DORBIX_PORTS_PREFIXES="$joined" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$joined" -DBUILD_SHARED_LIBS=ON "$@"
  run cmake --build "$work/build" "$jobs"
  run cmake --install "$work/build"
}

# MinGW's C library has no checked memcpy and the like: a project that fortifies its sources
# (opus) finds them in GCC's libssp.
autotools_build() { # source directory, then configure's own options
  local source=$1; shift
  # libtool makes no DLL unless it finds every library linked, GCC's own (libssp) included.
  local pc=/usr/$target/lib/pkgconfig cppflags=""
  local ldflags="-L$(dirname "$($target-gcc-posix -print-libgcc-file-name)")"
  for p in "${prefixes[@]}"; do
    pc+=":$p/lib/pkgconfig"; cppflags+=" -I$p/include"; ldflags+=" -L$p/lib"
  done
  mkdir -p "$work/build"
  (cd "$work/build" &&
    PKG_CONFIG_LIBDIR=$pc PKG_CONFIG_PATH="" run "$source/configure" --host=$target \
      --prefix="$prefix" --enable-shared --disable-static \
      CC=$target-gcc-posix CXX=$target-g++-posix CPPFLAGS="$cppflags" LDFLAGS="$ldflags" \
      CFLAGS="-O2" CXXFLAGS="-O2" LIBS="-lssp" "$@" &&
    run make "$jobs" && run make install)
}

build_nlohmann_json() { cmake_build "$1" -DJSON_BuildTests=OFF -DJSON_Install=ON; }
build_png() { cmake_build "$1" -DPNG_SHARED=ON -DPNG_STATIC=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF; }
build_jpeg() { cmake_build "$1" -DENABLE_SHARED=ON -DENABLE_STATIC=OFF -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF; }
build_tiff() {
  cmake_build "$1" -Dtiff-tools=OFF -Dtiff-tests=OFF -Dtiff-contrib=OFF -Dtiff-docs=OFF \
    -Dzlib=ON -Djpeg=ON -Dlzma=OFF -Dzstd=OFF -Dwebp=OFF -Djbig=OFF -Dlibdeflate=OFF \
    -Dlerc=OFF -Dpixarlog=ON -Dcxx=OFF
}
# Its .def file names the library ogg.dll, which is what every import library built from it
# asks for; the build names the file libogg.dll.
build_ogg() {
  cmake_build "$1" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
  mv "$prefix/bin/libogg.dll" "$prefix/bin/ogg.dll"
}
# Its CMake build hands MinGW's linker a .def file without a library name, which it rejects.
build_vorbis() { autotools_build "$1" --disable-docs --disable-examples --disable-oggtest; }
build_freetype() {
  cmake_build "$1" -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
build_flac() {
  cmake_build "$1" -DWITH_OGG=ON -DBUILD_CXXLIBS=OFF -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF \
    -DBUILD_DOCS=OFF -DBUILD_TESTING=OFF -DINSTALL_MANPAGES=OFF -DWITH_STACK_PROTECTOR=OFF
}
build_opus() { autotools_build "$1" --disable-doc --disable-extra-programs; }
build_sndfile() {
  cmake_build "$1" -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF \
    -DBUILD_REGTEST=OFF -DENABLE_EXTERNAL_LIBS=ON -DENABLE_MPEG=OFF -DENABLE_CPACK=OFF \
    -DINSTALL_MANPAGES=OFF -DENABLE_PACKAGE_CONFIG=ON
}
# MP3 samples inside modules are rare: mpg123 is left out; Vorbis samples are read.
build_openmpt() {
  autotools_build "$1" --without-mpg123 --with-vorbis --with-vorbisfile --with-zlib \
    --without-pulseaudio --without-portaudio --without-portaudiocpp --without-sndfile \
    --without-flac --disable-openmpt123 --disable-examples --disable-tests --disable-doxygen-doc
}
build_pugixml() { cmake_build "$1" -DPUGIXML_BUILD_TESTS=OFF; }
build_sdl2() { cmake_build "$1" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF; }

# The source of the wanted version; when the archive no longer holds that revision's files
# (a security suite may drop them), the newest revision of the same upstream version.
fetch_source() {    # source package, version
  local package=$1 version=$2
  if (cd "$work" && apt-get source -qq --only-source "$package=$version" >/dev/null); then
    echo "$version"; return
  fi
  local upstream=${version#*:}; upstream=${upstream%-*}
  local candidate
  for candidate in $(apt-cache showsrc --only-source "$package" | sed -n 's/^Version: //p' | sort -rV); do
    local c=${candidate#*:}
    [ "$candidate" != "$version" ] && [ "${c%-*}" = "$upstream" ] || continue
    if (cd "$work" && apt-get source -qq --only-source "$package=$candidate" >/dev/null); then
      echo "$candidate"; return
    fi
  done
  echo "no source of $package $upstream in the archive" >&2
  return 1
}

licences() {        # unpacked source, package: Debian's copyright and upstream's licence texts
  local source=$1 package=$2 dest=$prefix/share/licenses/$2
  mkdir -p "$dest"
  cp "$source/debian/copyright" "$dest/copyright"
  find "$source" -maxdepth 1 -type f \( -iname 'copying*' -o -iname 'license*' -o -iname 'licence*' \
    -o -iname 'copyright*' -o -iname 'lgpl*' -o -iname 'gpl*' \) -exec cp {} "$dest/" \;
}

for entry in "${libraries[@]}"; do
  read -r package dev_package step <<<"$entry"
  # The build machine's own architecture: the arm64 port installs :arm64 builds beside.
  version=$(dpkg-query -W -f='${Version}\n' "$dev_package:$(dpkg --print-architecture)" 2>/dev/null ||
            dpkg-query -W -f='${Version}\n' "$dev_package" | head -n 1)
  prefix=$cache/$package-${version//:/_}
  # Two runs at once build each library once: the second waits for the first.
  exec {lock}>"$prefix.lock"
  flock "$lock"
  if [ ! -f "$prefix/.complete" ]; then
    echo "== building $package $version for $target"
    started=$SECONDS
    rm -rf "$prefix"
    work=$cache/work/$package-${version//:/_}
    rm -rf "$work"; mkdir -p "$work"
    built_from=$(fetch_source "$package" "$version")
    source=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1)
    "$step" "$source"
    licences "$source" "$package"
    echo "$package $built_from" >"$prefix/source-version"
    touch "$prefix/.complete"
    rm -rf "$work"
    echo "== $package $version built in $((SECONDS - started)) s (from source $built_from)"
  fi
  exec {lock}>&-
  prefixes+=("$prefix")
done
(IFS=';'; echo "${prefixes[*]}") >&3
