#!/usr/bin/env bash
# Lays out the C++ sources of src/, tests/, bench/ and fuzz/ as .clang-format says. With
# --check it changes nothing: it lists the files laid out otherwise and fails when there is
# one. Files a generator made (they say "do not edit" near their top) stay as it made them.
#
#   scripts/format.sh [--check] [source tree]
#
# Needs clang-format 14 (scripts/install-deps.sh --tests installs it): other versions lay the
# same options out differently. CLANG_FORMAT names another program.
set -euo pipefail
check=0
if [ "${1:-}" = --check ]; then
  check=1
  shift
fi
case "${1:-}" in
  -*) echo "usage: $0 [--check] [source tree]" >&2; exit 2 ;;
esac
cd "${1:-$(dirname "$0")/..}"

tool=${CLANG_FORMAT:-}
if [ -z "$tool" ]; then
  for candidate in clang-format-14 clang-format; do
    if command -v "$candidate" >/dev/null &&
      "$candidate" --version | grep -q 'clang-format version 14\.'; then
      tool=$candidate
      break
    fi
  done
  [ -n "$tool" ] ||
    { echo "clang-format 14 is not installed (scripts/install-deps.sh --tests installs it)" >&2; exit 2; }
fi

files=()
while IFS= read -r -d '' file; do
  head -n 3 "$file" | grep -q 'do not edit' || files+=("${file#./}")
done < <(find ./src ./tests ./bench ./fuzz -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
[ ${#files[@]} -gt 0 ] || { echo "no C++ sources found under $PWD" >&2; exit 2; }

if [ "$check" = 0 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 40 -P "$(nproc)" "$tool" -i --style=file
  exit
fi
# clang-format warns on every line laid out otherwise, naming the file first. The files are
# split into one share a core, each share's warnings kept apart from the others'.
report=$(mktemp -d)
trap 'rm -rf "$report"' EXIT
shares=$(nproc)
pids=()
for ((share = 0; share < shares; share++)); do
  mine=()
  for ((i = share; i < ${#files[@]}; i += shares)); do mine+=("${files[i]}"); done
  [ ${#mine[@]} -eq 0 ] && continue
  "$tool" --dry-run --style=file "${mine[@]}" 2>"$report/$share" &
  pids+=($!)
done
for pid in "${pids[@]}"; do
  wait "$pid" || { cat "$report"/* >&2; echo "$tool failed" >&2; exit 2; }
done
differing=$(sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' "$report"/* |
  sort -u)
[ -z "$differing" ] && exit 0
echo "laid out otherwise than .clang-format says (scripts/format.sh lays them out):"
printf '%s\n' "$differing"
exit 1
