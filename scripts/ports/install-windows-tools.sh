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

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
updated=no

# The source entries mirror the binary ones this machine already uses (same mirror, suites,
# components and keyring), so no host is named here.
deb_src_file=/etc/apt/sources.list.d/orbix-ports-deb-src.sources
if ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  entries=""
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # deb822 stanzas: keep those of type deb, turned into deb-src.
    entries+=$(awk 'BEGIN { RS=""; ORS="\n\n" }
                    /(^|\n)Types:[ \t]*deb([ \t]|\n|$)/ { sub(/Types:[ \t]*deb/, "Types: deb-src"); print }' "$f")
    entries+=$'\n'
  done
  one_line=""
  if [ -f /etc/apt/sources.list ]; then
    one_line=$(sed -n 's/^[ \t]*deb[ \t]/deb-src /p' /etc/apt/sources.list)
  fi
  [ -n "${entries//[$'\n']/}" ] || [ -n "$one_line" ] || { echo "no Debian apt entry to derive deb-src from" >&2; exit 1; }
  if [ -n "${entries//[$'\n']/}" ]; then
    printf '%s\n' "$entries" | "${sudo_cmd[@]}" tee "$deb_src_file" >/dev/null
  fi
  if [ -n "$one_line" ]; then
    printf '%s\n' "$one_line" | "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/orbix-ports-deb-src.list >/dev/null
  fi
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
  updated=yes
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
[ "$updated" = yes ] || "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
