#!/usr/bin/env bash
# tests/unity_names.py itself: it fails on a name two files of one batched target keep to
# themselves, naming both, and lets the same name be kept by files never batched together
# (another target, a file compiled alone, the other system's side of a concern).
set -euo pipefail
check="$(dirname "$0")/unity_names.py"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/src/runtime/platform" "$tree/src/engine" "$tree/tests/support"
cat >"$tree/CMakeLists.txt" <<'EOF'
set_source_files_properties(
  src/runtime/alone.cpp
  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
EOF
cat >"$tree/src/runtime/first.cpp" <<'EOF'
#define ORBIX_LOCAL 1
#define ORBIX_SPENT 1
#undef ORBIX_SPENT
namespace orbix {
namespace {
constexpr int kLimit = 3;
struct Cell { int x; };
enum Dir { kLeft, kRight };
int Helper() { return kLimit; }
}  // namespace
static const char* const kNames[] = {"a"};
constexpr int64_t kShift = int64_t{1} << 4;
int Public() { return Helper(); }
}  // namespace orbix
EOF
printf 'namespace orbix {\nint Other() { return 2; }\n}\n' >"$tree/src/runtime/second.cpp"
printf 'static int Helper() { return 4; }\n' >"$tree/src/runtime/alone.cpp"
printf 'static int Helper() { return 5; }\n' >"$tree/src/engine/engine_side.cpp"
printf 'static int Side() { return 6; }\n' >"$tree/src/runtime/platform/side_posix.cpp"
printf 'static int Side() { return 7; }\n' >"$tree/src/runtime/platform/side_windows.cpp"
printf '#include <string>\n#include <vector>\nusing Lines = std::vector<std::string>;\n' >"$tree/tests/one_test.cpp"
printf '#include <string>\n#include <vector>\nusing Lines = std::vector<std::string>;\n' >"$tree/tests/two_test.cpp"
python3 "$check" "$tree" || { echo "refused a tree without a clash"; exit 1; }

# Each: the file it goes into, what it adds, the name that must be reported ("" for none).
while IFS='|' read -r file planted name; do
  cp "$tree/$file" "$tree/$file.kept"
  printf '%b\n' "$planted" >>"$tree/$file"
  status=0
  out=$(python3 "$check" "$tree") || status=$?
  mv "$tree/$file.kept" "$tree/$file"
  if [ -z "$name" ]; then
    [ "$status" = 0 ] || { echo "refused $planted in $file: $out"; exit 1; }
    continue
  fi
  [ "$status" = 1 ] || { echo "let through: $planted in $file"; exit 1; }
  grep -q "^$name: .*src/runtime/first.cpp:[0-9]*.*$file:[0-9]*\|^$name: .*$file:[0-9]*.*src/runtime/first.cpp:[0-9]*\|^$name: tests/one_test.cpp:[0-9]*, $file:[0-9]*" <<<"$out" ||
    { echo "$planted in $file: not reported as a clash of $name with its place: $out"; exit 1; }
done <<'EOF'
src/runtime/second.cpp|namespace orbix { static void Helper(int) {} }|Helper
src/runtime/second.cpp|namespace { int Helper(const char*) { return 0; } }|Helper
src/runtime/second.cpp|constexpr int kLimit = 4;|kLimit
src/runtime/second.cpp|namespace orbix { const char* const kNames[] = {"b"}; }|kNames
src/runtime/second.cpp|namespace { class Cell {}; }|Cell
src/runtime/second.cpp|namespace orbix {\nconstexpr int64_t kShift = int64_t{2} << 4;\n}|kShift
src/runtime/second.cpp|constexpr struct {\n  int a;\n} kPairs[] = {{1}};|
src/runtime/second.cpp|enum Side { kRight };|kRight
src/runtime/second.cpp|#define ORBIX_LOCAL 2|ORBIX_LOCAL
src/runtime/second.cpp|#define ORBIX_SPENT 2|
src/runtime/platform/side_windows.cpp|static int Helper() { return 8; }|Helper
tests/two_test.cpp|namespace { using Lines = std::vector<int>; }|Lines
src/runtime/second.cpp|enum class Turn { kLeft };|
src/runtime/second.cpp|#define ORBIX_LOCAL 2\nint Two() { return ORBIX_LOCAL; }\n#undef ORBIX_LOCAL|
src/runtime/second.cpp|namespace orbix { struct Holder { enum Dir { kLeft }; }; }|
src/runtime/second.cpp|namespace orbix { struct Box { int Helper() { static int kLimit; return kLimit; } }; }|
src/runtime/second.cpp|namespace orbix { extern const int kOuter; int Outer() { return kOuter; } }|
EOF
echo ok
