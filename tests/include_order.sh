#!/usr/bin/env bash
# The folders of src/ form one order, each built only on those before it: an include may
# name a header of its own folder or of a folder lower in the order, never one higher up.
# Prints every include that points up, or names a folder outside the order, as file:line and
# fails when there is one.
#
#   tests/include_order.sh [src directory]
set -euo pipefail
src="${1:-$(dirname "$0")/../src}"
cd "$src"

# Bottom first. src/main.cpp, outside every folder, sits on top of them all.
layers="runtime state config world interchange sim present engine check app"

find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort |
  xargs grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' /dev/null |
  awk -v layers="$layers" '
    BEGIN {
      count = split(layers, names, " ")
      for (i = 1; i <= count; ++i) rank[names[i]] = i
      top = count + 1
    }
    {
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2)
      line = rest; sub(/:.*/, "", line)
      included = rest; sub(/^[^"]*"/, "", included); sub(/".*/, "", included)
      folder = file ~ /\// ? file : ""; sub(/\/.*/, "", folder)
      from = folder == "" ? top : rank[folder]
      if (from == "") {
        printf "src/%s:%s: folder %s is not in the layer order (%s)\n", file, line, folder, layers
        bad = 1
        next
      }
      if (included !~ /\//) next   # beside the including file
      target = included; sub(/\/.*/, "", target)
      to = rank[target]
      if (to == "") {
        printf "src/%s:%s: includes \"%s\": folder %s is not in the layer order (%s)\n",
               file, line, included, target, layers
        bad = 1
      } else if (to > from) {
        printf "src/%s:%s: includes \"%s\", which points up from %s to %s\n",
               file, line, included, folder == "" ? "src" : folder, target
        bad = 1
      }
    }
    END {
      if (bad) printf "the order, bottom first: %s\n", layers
      exit bad
    }'
