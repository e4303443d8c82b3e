# Cross build for arm64 Linux with Debian's cross compiler and the :arm64 packages
# (scripts/install-arm64-deps.sh), which install beside the amd64 ones under the same root.
#
#   cmake -S . -B build/arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# The tests and tools built here run under qemu on an amd64 machine.
find_program(ORBIX_QEMU_AARCH64 qemu-aarch64-static)
if(ORBIX_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ORBIX_QEMU_AARCH64})
endif()

# Only the arm64 .pc files: the amd64 ones would hand out the amd64 libraries.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# Multiarch keeps both architectures under /usr: headers that are the same for both
# (and nlohmann-json, which has no architecture) are shared, the libraries are not.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
