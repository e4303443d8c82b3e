#!/usr/bin/env bash
# Installs what is missing, builds orbix in Release and starts the game in demo/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DORBIX_TESTS=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target orbix
cd demo
exec ../build/release/orbix
