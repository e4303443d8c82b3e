#!/usr/bin/env bash
# Rebuilds every generated file of the data directory from the scripts beside this file.
# Needs python3 (standard library only) and oggenc (Debian package vorbis-tools).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
data="$(dirname "$here")"
cd "$here"
python3 pictures.py "$data/GFX"     # pictures first: the level writer reads their sizes
python3 effects.py "$data/SND"
python3 music.py "$data/SND"
python3 world.py "$data"
python3 check.py "$data"
python3 icons.py "$data/GFX" "$(dirname "$data")/packaging/icons"   # the desktop icons
