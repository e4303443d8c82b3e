#!/usr/bin/env bash
# The folders of src/ form one order, each built only on those before it: an include may
# name a header of its own folder or of a folder lower in the order, never one higher up.
# The runtime's subfolders form an order of their own inside it; folders that stand side by
# side in it include none of each other. The test hooks (src/runtime/testing) sit on top:
# nothing outside that folder includes them, so no code of the program calls one. Prints
# every include that breaks a rule, as file:line, and fails when there is one.
#
#   tests/include_order.sh [src directory]
set -euo pipefail
src="${1:-$(dirname "$0")/../src}"
cd "$src"

# Bottom first. src/main.cpp, outside every folder, sits on top of them all.
layers="runtime state config world interchange sim present engine check app"
# Inside src/runtime, bottom first; folders joined by "+" stand side by side.
runtime_layers="platform base screen draw+input+sound process+versions testing"

find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort |
  xargs grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' /dev/null |
  awk -v layers="$layers" -v runtime_layers="$runtime_layers" '
    function subfolder(path,   parts) {
      if (split(path, parts, "/") < 3) return ""
      return parts[2]
    }
    BEGIN {
      count = split(layers, names, " ")
      for (i = 1; i <= count; ++i) rank[names[i]] = i
      top = count + 1
      storeys = split(runtime_layers, storey, " ")
      for (i = 1; i <= storeys; ++i) {
        peers = split(storey[i], neighbours, "+")
        for (j = 1; j <= peers; ++j) runtimeRank[neighbours[j]] = i
      }
    }
    {
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2)
      line = rest; sub(/:.*/, "", line)
      included = rest; sub(/^[^"]*"/, "", included); sub(/".*/, "", included)
      folder = file ~ /\// ? file : ""; sub(/\/.*/, "", folder)
      from = folder == "" ? top : rank[folder]
      where = "src/" file ":" line
      if (from == "") {
        printf "%s: folder %s is not in the layer order (%s)\n", where, folder, layers
        bad = 1
        next
      }
      if (included !~ /\//) next   # beside the including file
      target = included; sub(/\/.*/, "", target)
      to = rank[target]
      if (to == "") {
        printf "%s: includes \"%s\": folder %s is not in the layer order (%s)\n",
               where, included, target, layers
        bad = 1
      } else if (to > from) {
        printf "%s: includes \"%s\", which points up from %s to %s\n",
               where, included, folder == "" ? "src" : folder, target
        bad = 1
      }
      if (included ~ /^runtime\/testing\// && file !~ /^runtime\/testing\//) {
        printf "%s: includes \"%s\": only the tests reach the test hooks\n", where, included
        bad = 1
      }
      if (folder != "runtime" || target != "runtime") next
      inner = subfolder(file)
      innerTarget = subfolder(included)
      if (!(inner in runtimeRank) || !(innerTarget in runtimeRank)) {
        printf "%s: includes \"%s\": runtime/%s is not in the runtime order (%s)\n", where,
               included, inner in runtimeRank ? innerTarget : inner, runtime_layers
        bad = 1
      } else if (inner == innerTarget) {
      } else if (runtimeRank[innerTarget] > runtimeRank[inner]) {
        printf "%s: includes \"%s\", which points up from runtime/%s to runtime/%s\n",
               where, included, inner, innerTarget
        bad = 1
      } else if (runtimeRank[innerTarget] == runtimeRank[inner]) {
        printf "%s: includes \"%s\": runtime/%s and runtime/%s stand side by side\n",
               where, included, inner, innerTarget
        bad = 1
      }
    }
    END {
      if (bad) printf "the order, bottom first: %s; inside runtime: %s\n", layers, runtime_layers
      exit bad
    }'
