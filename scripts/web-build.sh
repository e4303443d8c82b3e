#!/usr/bin/env bash
# Builds orbix for the browser in build/web (orbix.html, unzip.js, orbix.js, orbix.wasm,
# orbix.data): installs the tools, builds the libraries from Debian's source packages once
# (kept by version outside the clone), then orbix with emcc. Nothing is downloaded but
# Debian's packages. Try it: python3 -m http.server -b 127.0.0.1 -d build/web 8000, then open
# http://127.0.0.1:8000/orbix.html
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORBIX_WEB_BUILD:-$root/build/web}
jobs=${ORBIX_PORT_JOBS:-2}

"$root/scripts/ports/web-install-tools.sh"
mapfile -t prefixes < <("$root/scripts/ports/web-deps.sh")

# Debian's emcc finds its node modules there even when another node comes first on the path.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
[ ! -x /usr/bin/python3 ] || export EMSDK_PYTHON=${EMSDK_PYTHON:-/usr/bin/python3}
# This emcc's scripts take node's fetch, when there is one, for a file path.
if node --no-experimental-fetch -e '' 2>/dev/null; then
  export NODE_OPTIONS="${NODE_OPTIONS:+$NODE_OPTIONS }--no-experimental-fetch"
fi
pkg_path=""
for p in "${prefixes[@]}"; do pkg_path+="${pkg_path:+:}$p/lib/pkgconfig:$p/share/pkgconfig"; done
# Only these: never the machine's own libraries.
export PKG_CONFIG_LIBDIR=$pkg_path PKG_CONFIG_PATH=
package_dir() { find "${prefixes[@]}" -name "$1" -path '*cmake*' -printf '%h\n' -quit; }

nice -n 19 emcmake cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DORBIX_TESTS=OFF \
  -DORBIX_BENCH=OFF "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch" \
  -Dpugixml_DIR="$(package_dir pugixml-config.cmake)" \
  -Dnlohmann_json_DIR="$(package_dir nlohmann_jsonConfig.cmake)"
nice -n 19 cmake --build "$build" -j"$jobs" --target orbix
# What the page weighs as a static server sends it, compressed with gzip -6 as such servers
# usually do.
total=0
for file in orbix.html unzip.js orbix.js orbix.wasm orbix.data; do
  size=$(stat -c %s "$build/$file")
  packed=$(gzip -6c "$build/$file" | wc -c)
  total=$((total + packed))
  printf '%-11s %9d bytes, %9d with gzip -6\n' "$file" "$size" "$packed"
done
printf 'the page: %d bytes with gzip -6\n' "$total"
