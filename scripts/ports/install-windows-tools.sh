#!/usr/bin/env bash
# Installs what the Windows build and its checks need on an amd64 Debian machine: Debian's
# MinGW-w64 cross compiler (the posix flavour, which std::thread needs), Debian's MinGW zlib,
# the tools that build the libraries from Debian's source packages, nsis for the installer,
# and Wine on Xvfb to run the result. Adds a deb-src entry derived from the machine's own
# Debian entries when there is none, so `apt-get source` works. Skips what is present.
set -euo pipefail

packages=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  libz-mingw-w64-dev mingw-w64-tools
  dpkg-dev cmake pkg-config make autoconf automake libtool nasm zip nsis
  wine wine64 xvfb xauth imagemagick fonts-liberation2
)

here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=scripts/lib/debian-packages.sh
source "$here/../lib/debian-packages.sh"
# shellcheck source=scripts/ports/source-package.sh
source "$here/source-package.sh"
ensure_deb_src
install_missing_packages "${packages[@]}"
