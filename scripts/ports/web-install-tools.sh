#!/usr/bin/env bash
# Installs what the browser build and its test need on an amd64 Debian machine: Debian's
# emscripten (with its prebuilt system libraries, so nothing is downloaded while building),
# the tools that build the libraries from Debian's source packages, the bundled font (and
# fonttools, which cuts it to the characters the program draws) and
# headless chromium. Adds a deb-src entry derived from the machine's own Debian entries when
# there is none. Skips what is present.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=scripts/ports/source-package.sh
source "$here/source-package.sh"
# shellcheck source=scripts/lib/debian-packages.sh
source "$here/../lib/debian-packages.sh"

packages=(emscripten nodejs dpkg-dev cmake pkg-config make autoconf automake libtool
          fonts-liberation2 fonttools chromium python3)

ensure_deb_src
install_missing_packages "${packages[@]}"
