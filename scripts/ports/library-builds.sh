# shellcheck shell=bash disable=SC2034
# Sourced by the ports' library builds (windows-deps.sh, web-deps.sh): where the builds are
# kept, how one step of a build runs, and the order in which the libraries build.
#
#   ORBIX_PORTS_CACHE    the cache root (default ${XDG_CACHE_HOME:-~/.cache}/orbix-ports); an
#                        empty folder measures what a fresh machine pays
#   ORBIX_PORT_JOBS      compile jobs of one library's build (default: the cores)
#   ORBIX_PORT_PARALLEL  libraries built at once (default 2): one library's configure, which
#                        runs on one core, then shares the machine with another's compile
#   ORBIX_PORTS_TIMES    a file: each step of each build appends "target library phase wall
#                        user system" (seconds, /usr/bin/time) to it

ports_cache=${ORBIX_PORTS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/orbix-ports}
port_jobs=${ORBIX_PORT_JOBS:-$(nproc)}
port_parallel=${ORBIX_PORT_PARALLEL:-2}
port_target=""      # set by the script: x86_64-w64-mingw32, wasm32-emscripten
port_library=""     # the library being built, for the times

# Every library is optimised as Debian optimises its own builds, -O2 and no debug
# information: CMake's Release would take -O3 and autoconf's default adds -g, both longer to
# compile for nothing the ports use (neither changes what a computation gives: no fast-math).
port_optimise="-O2"
port_cmake_release=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_C_FLAGS_RELEASE=$port_optimise -DNDEBUG"
  "-DCMAKE_CXX_FLAGS_RELEASE=$port_optimise -DNDEBUG")

# port_step PHASE COMMAND...: one step of a library's build (fetch, configure, build,
# install), niced so that the machine's other work comes first.
port_step() {
  local phase=$1; shift
  if [ -n "${ORBIX_PORTS_TIMES:-}" ]; then
    /usr/bin/time -a -o "$ORBIX_PORTS_TIMES" -f "$port_target $port_library $phase %e %U %S" \
      nice -n 10 "$@"
  else
    nice -n 10 "$@"
  fi
}

# port_note PHASE SECONDS: a step timed by the script itself (the download of the sources).
port_note() {
  [ -z "${ORBIX_PORTS_TIMES:-}" ] ||
    echo "$port_target $port_library $1 $2 - -" >>"$ORBIX_PORTS_TIMES"
}

# build_libraries LIBRARY...: runs `build_library LIBRARY` (the caller's) for each, in the
# order given, once every library in `library_needs[LIBRARY]` (the caller's associative
# array) has been built; up to port_parallel at once, each one's output in
# $ports_cache/$port_target/logs/LIBRARY.log. build_library writes the library's prefix to
# file descriptor 3; `library_prefix LIBRARY` gives it to the libraries built after it. On a failure the
# builds under way finish, none starts, the failing log's end is shown, and it returns the
# failure's status (3: a source package could not be downloaded).
build_libraries() {
  local logs=$ports_cache/$port_target/logs
  mkdir -p "$logs"
  port_prefixes=$(mktemp -d)
  local -A state=() pid_library=()
  local lib need ready running=0 failed="" failed_status=0 pid status
  for lib in "$@"; do state[$lib]=waiting; done
  while :; do
    if [ -z "$failed" ]; then
      for lib in "$@"; do
        [ "${state[$lib]}" = waiting ] || continue
        [ "$running" -lt "$port_parallel" ] || continue
        ready=1
        for need in ${library_needs[$lib]:-}; do
          [ "${state[$need]:-}" = built ] || ready=0
        done
        [ "$ready" = 1 ] || continue
        (port_library=$lib; build_library "$lib" 3>"$port_prefixes/$lib") >"$logs/$lib.log" 2>&1 &
        pid_library[$!]=$lib
        state[$lib]=running
        running=$((running + 1))
      done
    fi
    [ "$running" -gt 0 ] || break
    # Polled: `wait -n` loses a build that ends while it waits for another.
    local ended=0
    for pid in "${!pid_library[@]}"; do
      ! kill -0 "$pid" 2>/dev/null || continue
      ended=1
      status=0
      wait "$pid" || status=$?
      lib=${pid_library[$pid]}
      unset "pid_library[$pid]"
      running=$((running - 1))
      if [ "$status" = 0 ]; then
        state[$lib]=built
        grep -h '^== ' "$logs/$lib.log" >&2 || true
      else
        state[$lib]=failed
        echo "== $port_target: $lib FAILED (status $status); the end of $logs/$lib.log:" >&2
        tail -n 40 "$logs/$lib.log" >&2
        failed+=" $lib"
        [ "$failed_status" = 3 ] || failed_status=$status
      fi
    done
    [ "$ended" = 1 ] || sleep 1
  done
  if [ -n "$failed" ]; then
    echo "== $port_target: failed:$failed" >&2
    return "$failed_status"
  fi
}

library_prefix() { cat "$port_prefixes/$1"; }

# SDL's parts orbix never calls, left out of both ports' builds: force feedback, motion
# sensors, the battery, the user's locales, opening addresses, Vulkan surfaces. Its video,
# renderers, audio, events, joysticks and game controllers (their HID drivers and the virtual
# joystick the input tests attach) stay.
sdl_unused_options() {
  echo -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF \
    -DSDL_VULKAN=OFF
}

# install_jpeg_headers SOURCE BUILD PREFIX: what libjpeg-turbo installs besides its library,
# for the builds that make the library alone (its programs build whatever the options).
install_jpeg_headers() {
  mkdir -p "$3/include" "$3/lib/pkgconfig"
  cp "$2/jconfig.h" "$1/jerror.h" "$1/jmorecfg.h" "$1/jpeglib.h" "$3/include/"
  # Its own libdir is worked out for the install it does not run: sometimes the build folder's.
  sed "s|^libdir=.*|libdir=\${exec_prefix}/lib|" "$2/pkgscripts/libjpeg.pc" >"$3/lib/pkgconfig/libjpeg.pc"
}
