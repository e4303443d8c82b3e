#!/usr/bin/env bash
# The ports' checks on an amd64 Debian machine, each part on its own or all three:
#   --windows  orbix.exe, the zip and the installer; under Wine the recorded games, --check
#              on the shipped game, the title, sector 1 and the editor's save, install and
#              uninstall (scripts/ports/windows-package.sh, scripts/ports/test-windows.sh)
#   --web      the page; in headless Chromium the title, sector 1, the editor, the storage
#              across a reload, the downloads and the zips; the recorded games played by the
#              page's wasm under node (scripts/web-build.sh, tests/web/page_test.py,
#              tests/web/replays.sh)
#   --arm64    the cross build; under qemu the unit tests, the fuzz regression inputs, the
#              recorded games, and the benchmark frames against amd64 (scripts/test-arm64.sh)
# It installs what is missing, builds the libraries from Debian's source packages unless they
# are cached (the Windows and the browser ones side by side), runs every check, and prints
# the wall and CPU time of each step. A failing part does not stop the others; the exit
# status is 1 when any failed, 3 when a Debian source package could not be downloaded (the
# network or the mirror, not orbix).
#
#   scripts/test-ports.sh [--windows] [--web] [--arm64]      none given: all three
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A want=()
for arg in "$@"; do
  case $arg in
    --windows|--web|--arm64) want[${arg#--}]=1 ;;
    *) echo "usage: $0 [--windows] [--web] [--arm64]" >&2; exit 2 ;;
  esac
done
[ $# -gt 0 ] || want=([windows]=1 [web]=1 [arm64]=1)
wanted() { [ -n "${want[$1]:-}" ]; }

summary=()
failed=0
download_failed=0
declare -A part_failed=()

times_file=$(mktemp /tmp/orbix-test-ports.XXXXXX)
trap 'rm -f "$times_file"' EXIT
# Sets cpu to the user and system seconds of every child this shell has waited for; `times`
# runs here, not in a subshell, whose times start at nothing.
measure_cpu() {
  times >"$times_file"
  cpu=$(awk 'function sec(t) { split(t, a, /m|s/); return a[1] * 60 + a[2] }
             NR == 2 { printf "%.0f", sec($1) + sec($2) }' "$times_file")
}

# step PART NAME COMMAND...: runs one step of a part unless an earlier step of it failed;
# prints and keeps its wall and CPU time and the load it ran under.
step() {
  local part=$1 name=$2; shift 2
  if [ -n "${part_failed[$part]:-}" ]; then
    summary+=("$(printf '%-32s %s' "$name" "not run: an earlier step it needs failed")")
    return
  fi
  local started=$SECONDS cpu cpu_before status=0 result=passed line
  measure_cpu; cpu_before=$cpu
  echo "== $name ($(date +%T), load $(cut -d' ' -f1 /proc/loadavg))"
  "$@" || status=$?
  if [ "$status" = 3 ]; then
    result="DOWNLOAD FAILED"; download_failed=1; part_failed[$part]=1
  elif [ "$status" != 0 ]; then
    result=FAILED; failed=1; part_failed[$part]=1
  fi
  measure_cpu
  line=$(printf '%-32s %-15s %5d s wall %6d s CPU  (load %s)' "$name" "$result" \
    $((SECONDS - started)) $((cpu - cpu_before)) "$(cut -d' ' -f1 /proc/loadavg)")
  echo "== $line"
  summary+=("$line")
}

tools() {
  if wanted arm64; then scripts/install-deps.sh --tests && scripts/install-arm64-deps.sh; fi
  if wanted windows; then scripts/ports/install-windows-tools.sh; fi
  if wanted web; then scripts/ports/web-install-tools.sh; fi
}

# The Windows and the browser libraries build side by side: while one runs a configure
# script, which takes one core, the other compiles; each builds one library at a time then.
# A part whose libraries failed runs nothing more; the step's status is the worst.
libraries() {
  local logs status=0 s part
  local -A pid_of=()
  logs=$(mktemp -d /tmp/orbix-port-libraries.XXXXXX)
  local parallel=${ORBIX_PORT_PARALLEL:-2}
  if wanted windows && wanted web; then parallel=${ORBIX_PORT_PARALLEL:-1}; fi
  if wanted windows; then
    ORBIX_PORT_PARALLEL=$parallel scripts/ports/windows-deps.sh >/dev/null 2>"$logs/windows" &
    pid_of[windows]=$!
  fi
  if wanted web; then
    ORBIX_PORT_PARALLEL=$parallel scripts/ports/web-deps.sh >/dev/null 2>"$logs/web" &
    pid_of[web]=$!
  fi
  for part in "${!pid_of[@]}"; do
    s=0; wait "${pid_of[$part]}" || s=$?
    cat "$logs/$part" >&2
    if [ "$s" != 0 ]; then
      part_failed[$part]=1
      [ "$status" = 1 ] || status=$s
    fi
  done
  rm -rf "$logs"
  return "$status"
}

step tools "installing the tools" tools
[ -z "${part_failed[tools]:-}" ] || part_failed=([windows]=1 [web]=1 [arm64]=1)
if wanted windows || wanted web; then
  step libraries "libraries from Debian sources" libraries
fi
if wanted windows; then
  step windows "windows: package" scripts/ports/windows-package.sh
  step windows "windows: checks under Wine" scripts/ports/test-windows.sh --no-build
fi
if wanted web; then
  step web "web: page" scripts/web-build.sh
  step web "web: checks in Chromium" python3 tests/web/page_test.py build/web
  step web "web: recorded games under node" tests/web/replays.sh build/web
fi
if wanted arm64; then
  step arm64 "arm64: build and checks" scripts/test-arm64.sh
fi

echo
echo "== the ports' checks, step by step"
printf '%s\n' "${summary[@]}"
if [ "$failed" = 1 ]; then exit 1; fi
if [ "$download_failed" = 1 ]; then
  echo "A Debian source package could not be downloaded: the network or the mirror failed, not orbix." >&2
  exit 3
fi
