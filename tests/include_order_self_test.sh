#!/usr/bin/env bash
# tests/include_order.sh itself: on a small tree that keeps every rule it passes; each
# include planted against a rule (an arrow up the layers or up the runtime's order, one
# between runtime folders side by side, the test hooks reached from the program, a runtime
# folder outside the order) fails it and is named by file and line.
set -euo pipefail
check="$(dirname "$0")/include_order.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
for folder in app engine state runtime/platform runtime/base runtime/screen runtime/draw \
              runtime/input runtime/sound runtime/process runtime/testing; do
  mkdir -p "$tree/$folder"
done
# Down the outer layers and down the runtime's order, the hooks built on what they reach.
printf '#include "engine/run.h"\n#include "runtime/process/ends.h"\n' > "$tree/app/main.cpp"
printf '#include "state/record.h"\n#include "runtime/draw/frame.h"\n' > "$tree/engine/run.cpp"
printf '#include "runtime/screen/display.h"\n#include "runtime/base/text.h"\n' > "$tree/runtime/draw/frame.cpp"
printf '#include "runtime/platform/files.h"\n#include "text.h"\n' > "$tree/runtime/base/text.cpp"
printf '#include "runtime/input/keys.h"\n#include "runtime/sound/mixer.h"\n' > "$tree/runtime/process/ends.cpp"
printf '#include "runtime/testing/hooks.h"\n#include "runtime/input/keys.h"\n' > "$tree/runtime/testing/hooks.cpp"
bash "$check" "$tree" > /dev/null || { echo "refused a clean tree"; bash "$check" "$tree"; exit 1; }

# Each case: the planted file, its include, and words the failure names.
while IFS='|' read -r planted include says; do
  mkdir -p "$(dirname "$tree/$planted")"
  printf '#include <vector>\n#include "%s"\n' "$include" > "$tree/$planted"
  if out=$(bash "$check" "$tree"); then
    echo "let through: $planted including $include"
    exit 1
  fi
  grep -q "^src/$planted:2: .*$says" <<<"$out" || {
    echo "did not name $planted:2 ($says) for $include: $out"
    exit 1
  }
  rm "$tree/$planted"
done <<'CASES'
state/planted.cpp|engine/run.h|points up from state to engine
runtime/platform/planted.cpp|runtime/base/text.h|points up from runtime/platform to runtime/base
runtime/screen/planted.h|runtime/draw/frame.h|points up from runtime/screen to runtime/draw
runtime/base/planted.cpp|runtime/process/ends.h|points up from runtime/base to runtime/process
runtime/draw/planted.cpp|runtime/input/keys.h|runtime/draw and runtime/input stand side by side
runtime/sound/planted.cpp|runtime/input/keys.h|runtime/sound and runtime/input stand side by side
runtime/screen/planted.cpp|runtime/testing/hooks.h|only the tests reach the test hooks
engine/planted.cpp|runtime/testing/hooks.h|only the tests reach the test hooks
runtime/unordered/planted.cpp|runtime/base/text.h|runtime/unordered is not in the runtime order
runtime/planted.cpp|runtime/base/text.h|is not in the runtime order
CASES
echo ok
