#!/usr/bin/env bash
# Installs the Debian packages orbix needs, skipping those present: to build and play it by
# default, and with --tests also what the tests, benchmarks and fuzzers use.
set -euo pipefail

# Build and run: compiler, build tools, the libraries the program links, its fonts.
packages=(
  build-essential cmake pkg-config
  libsdl2-dev libx11-dev libpng-dev libjpeg-dev libtiff-dev libvorbis-dev libopenmpt-dev
  libfreetype-dev libfontconfig-dev fonts-liberation2 fonts-dejavu-core
  libpugixml-dev nlohmann-json3-dev libsndfile1-dev
)
# Test: unit tests and benchmarks, the whole-program tests under Xvfb, the checks of the
# installed files and the Debian package, the fuzzers, ccache for rebuilds, Ninja for the
# test build, the checks of the scripts, of the code's layout and of the batches' names.
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev libpixman-1-dev
  xvfb xauth xdotool imagemagick x11-utils xfonts-base vorbis-tools
  desktop-file-utils appstream dpkg-dev lintian man-db util-linux
  clang libclang-rt-14-dev python3 ccache ninja-build
  shellcheck clang-format-14 universal-ctags
  tiled
  # a window manager, so the window test sees a title bar and frame as players do
  openbox
  # asks the window manager to maximise the game's window as its title bar's button does
  wmctrl
  # other work that keeps every core busy while scripts/test-under-load.sh runs the tests
  stress-ng
)
case "${1:-}" in
  --tests) packages+=("${test_packages[@]}") ;;
  "") ;;
  *) echo "usage: $0 [--tests]" >&2; exit 2 ;;
esac

# shellcheck source=scripts/lib/debian-packages.sh
source "$(dirname "$0")/lib/debian-packages.sh"
install_missing_packages "${packages[@]}"
