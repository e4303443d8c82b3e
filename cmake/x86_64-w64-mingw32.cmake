# Cross build for 64-bit Windows with Debian's MinGW-w64 compiler (the posix flavour, whose
# libstdc++ has std::thread) and the libraries scripts/ports/windows-deps.sh builds from
# Debian's source packages, each in its own prefix; ORBIX_PORTS_PREFIXES lists them.
#
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/x86_64-w64-mingw32.cmake \
#     -DORBIX_PORTS_PREFIXES="$(scripts/ports/windows-deps.sh)"
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# try_compile projects read this file again: hand them the prefixes too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ORBIX_PORTS_PREFIXES)

# The tests and tools built here run under Wine.
find_program(ORBIX_WINE wine)
if(ORBIX_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ORBIX_WINE})
endif()

# Debian's MinGW packages (zlib among them) live under /usr/x86_64-w64-mingw32; the rest in
# the ports' prefixes. Nothing of the build machine's own libraries or headers.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${ORBIX_PORTS_PREFIXES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(orbix_pkg_config_dirs /usr/x86_64-w64-mingw32/lib/pkgconfig)
foreach(prefix IN LISTS ORBIX_PORTS_PREFIXES)
  list(APPEND orbix_pkg_config_dirs ${prefix}/lib/pkgconfig ${prefix}/share/pkgconfig)
endforeach()
string(REPLACE ";" ":" orbix_pkg_config_dirs "${orbix_pkg_config_dirs}")
set(ENV{PKG_CONFIG_LIBDIR} "${orbix_pkg_config_dirs}")
set(ENV{PKG_CONFIG_PATH} "")
