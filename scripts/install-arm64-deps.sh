#!/usr/bin/env bash
# Installs what the arm64 Linux build and its checks need on an amd64 Debian machine:
# Debian's cross compiler, qemu to run the result, and the arm64 builds of every library
# orbix links (and of those its unit tests link), beside the amd64 ones. Skips what is present.
set -euo pipefail

arm64_packages=(
  libsdl2-dev libx11-dev libpng-dev libjpeg-dev libtiff-dev libvorbis-dev libopenmpt-dev
  libfreetype-dev libfontconfig-dev libpugixml-dev libsndfile1-dev
  libgtest-dev libgmock-dev libbenchmark-dev libpixman-1-dev
)
packages=(crossbuild-essential-arm64 qemu-user-static pkg-config cmake nlohmann-json3-dev)
for p in "${arm64_packages[@]}"; do packages+=("$p:arm64"); done

# shellcheck source=scripts/lib/debian-packages.sh
source "$(dirname "$0")/lib/debian-packages.sh"
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  "${sudo_cmd[@]}" dpkg --add-architecture arm64
fi

install_missing_packages "${packages[@]}"
