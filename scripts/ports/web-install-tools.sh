#!/usr/bin/env bash
# Installs what the browser build and its test need on an amd64 Debian machine: Debian's
# emscripten (with its prebuilt system libraries, so nothing is downloaded while building),
# the tools that build the libraries from Debian's source packages, the bundled font and
# headless chromium. Adds a deb-src entry derived from the machine's own Debian entries when
# there is none. Skips what is present.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=scripts/ports/source-package.sh
source "$here/source-package.sh"

packages=(emscripten nodejs dpkg-dev cmake pkg-config make autoconf automake libtool
          fonts-liberation2 chromium python3)

ensure_deb_src
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
echo "installing: ${missing[*]}"
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -qq \
  --no-install-recommends "${missing[@]}"
