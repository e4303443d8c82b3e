#!/usr/bin/env bash
# The checkers of the manual find what they are for: a link to a missing file, a link to a
# missing section, a path that does not exist, and they pass a text whose links and paths hold.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir -p "$work/docs" "$work/src/engine"
touch "$work/src/engine/main_loop.cpp"
cat >"$work/docs/guide.md" <<'MD'
# Guide
## The main loop
## The main loop
See [the loop](#the-main-loop), [again](#the-main-loop-1), [home](../README.md#set-up) and
`[not a link](nowhere.md)` in code.
```
[nor this](nowhere.md)
```
MD
cat >"$work/README.md" <<'MD'
# orbix
## Set-up
[The guide](docs/guide.md#the-main-loop), [outside](https://example.org/x.md).
The loop: `src/engine/main_loop.cpp`, `main_loop.cpp`, `MainLoop()`, `engine.buildMode`.
MD
python3 "$here/docs_links.py" "$work" >"$work/out" || fail "sound links refused: $(cat "$work/out")"
python3 "$here/docs_paths.py" "$work" "$work/README.md" >"$work/out" ||
  fail "existing paths refused: $(cat "$work/out")"

echo '[gone](docs/missing.md)' >>"$work/README.md"
echo '[no such part](guide.md#the-editor)' >>"$work/docs/guide.md"
if python3 "$here/docs_links.py" "$work" >"$work/out"; then fail "broken links passed"; fi
grep -q '^README.md:5: docs/missing.md: no such file$' "$work/out" || fail "missing file not named: $(cat "$work/out")"
grep -q 'docs/guide.md:9: guide.md#the-editor: guide.md has no heading #the-editor' "$work/out" ||
  fail "missing section not named: $(cat "$work/out")"

cat >>"$work/README.md" <<'MD'
Start-up: `src/engine/startup.cpp` and `loop_host.h`.
MD
if python3 "$here/docs_paths.py" "$work" "$work/README.md" >"$work/out"; then fail "missing paths passed"; fi
[ "$(grep -c 'does not exist' "$work/out")" = 2 ] || fail "not both missing paths named: $(cat "$work/out")"

printf '# Nothing\nNo file here.\n' >"$work/empty.md"
if python3 "$here/docs_paths.py" "$work" "$work/empty.md" >/dev/null; then fail "a text naming no path passed"; fi
echo "the manual's checkers find broken links, sections and paths"
