#!/usr/bin/env bash
# Installs what the arm64 Linux build and its checks need on an amd64 Debian machine:
# Debian's cross compiler, qemu to run the result, and the arm64 builds of every library
# orbix links (and of those its unit tests link), beside the amd64 ones. Skips what is present.
set -euo pipefail

arm64_packages=(
  libsdl2-dev libx11-dev libpng-dev libjpeg-dev libtiff-dev libvorbis-dev libopenmpt-dev
  libfreetype-dev libfontconfig-dev libpugixml-dev
  libgtest-dev libgmock-dev libbenchmark-dev libpixman-1-dev
)
packages=(crossbuild-essential-arm64 qemu-user-static pkg-config cmake nlohmann-json3-dev)
for p in "${arm64_packages[@]}"; do packages+=("$p:arm64"); done

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  "${sudo_cmd[@]}" dpkg --add-architecture arm64
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
