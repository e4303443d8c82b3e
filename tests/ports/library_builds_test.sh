#!/usr/bin/env bash
# The ports' library scheduler (scripts/ports/library-builds.sh) as the library scripts call
# it: libraries build once what they need is built, a build whose middle step fails fails the
# run even when its last step succeeds, nothing that needs it starts, and the others finish.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A script of the shape of windows-deps.sh: builds "lib:STEPS" where each step is a command.
cat >"$work/deps.sh" <<EOF
#!/usr/bin/env bash
set -euo pipefail
source "$repo/scripts/ports/library-builds.sh"
port_target=test
declare -A library_needs=([png]=zlib [tiff]="zlib jpeg" [sdl]="")
build_library() {
  local lib=\$1
  case \$lib in
    jpeg) false; echo "compiled after a failed configure" ;;   # the middle step fails
    *) echo "built \$lib" ;;
  esac
  echo "\$lib" >>"$work/built"
  echo "$work/prefix-\$lib" >&3
}
build_libraries zlib png jpeg tiff sdl
echo "all built"
EOF

status=0
out=$(ORBIX_PORTS_CACHE=$work/cache ORBIX_PORT_PARALLEL=2 bash "$work/deps.sh" 2>&1) || status=$?
fail() { echo "FAIL: $1"; echo "$out"; exit 1; }
[ "$status" != 0 ] || fail "a failed step inside a library's build passed"
grep -q "all built" <<<"$out" && fail "the script went on after a library failed"
grep -qx jpeg "$work/built" && fail "the failed library was kept as built"
grep -qx tiff "$work/built" && fail "a library that needs the failed one was built"
grep -qx zlib "$work/built" || fail "a library the failure does not touch was not built"
grep -q "jpeg FAILED" <<<"$out" || fail "the failure does not name the library"
grep -q "compiled after a failed configure" "$work/cache/test/logs/jpeg.log" &&
  fail "the build went on after its failed step"

# Without a failure every library builds, each after what it needs.
sed -i 's/jpeg) false; /jpeg) /' "$work/deps.sh"
rm -f "$work/built"
out=$(ORBIX_PORTS_CACHE=$work/cache ORBIX_PORT_PARALLEL=2 bash "$work/deps.sh" 2>&1) ||
  fail "a clean run failed"
grep -q "all built" <<<"$out" || fail "a clean run did not finish"
order=$(paste -sd' ' "$work/built")
place() { grep -nx "$1" "$work/built" | cut -d: -f1; }
for pair in "zlib png" "zlib tiff" "jpeg tiff"; do
  read -r first later <<<"$pair"
  [ "$(place "$first")" -lt "$(place "$later")" ] || fail "$later built before $first: $order"
done
[ "$(wc -l <"$work/built")" = 5 ] || fail "not every library built once: $order"
echo ok
