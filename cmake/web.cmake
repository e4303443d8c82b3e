# The browser build (emcmake, libraries from scripts/ports/web-deps.sh): orbix.js and
# orbix.wasm, orbix.data (the data set and the bundled font, packed) and the page,
# orbix.html, that loads them, with unzip.js for the data sets a player opens from a zip.

# The libraries are static: each brings the ones under it only on its static pkg-config line.
foreach(library SDL2 PNG JPEG TIFF VORBISFILE SNDFILE OPENMPT FREETYPE)
  target_link_directories(zora_runtime PUBLIC ${${library}_STATIC_LIBRARY_DIRS})
  target_link_libraries(zora_runtime PUBLIC ${${library}_STATIC_LIBRARIES})
endforeach()

set(ORBIX_WEB_DATA ${CMAKE_SOURCE_DIR}/demo CACHE PATH "The data set packed into the page")
set(ORBIX_WEB_FONT_DIR /usr/share/fonts/truetype/liberation2 CACHE PATH
    "Where LiberationSans-Regular.ttf (Debian's fonts-liberation2) is")
set(ORBIX_WEB_FONT_LICENCE /usr/share/doc/fonts-liberation2/copyright CACHE FILEPATH
    "The font's licence, put beside the page")

# WebAssembly's 128-bit vectors, which every current browser runs: the rasterizer's own set
# (span_kernels_wasm.cpp) and the loops the compiler vectorises.
target_compile_options(zora_runtime PUBLIC -msimd128)

# The page is downloaded before it plays: the program is optimised for size, but for what
# every frame runs through (the drawing, the frame's way to the canvas, the sound mixing),
# which keeps the speed of Release. WebAssembly has no fused multiply-add, so neither level
# changes what a computation gives.
file(GLOB ORBIX_WEB_FRAME_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/runtime/draw/*.cpp
  ${CMAKE_SOURCE_DIR}/src/runtime/screen/*.cpp ${CMAKE_SOURCE_DIR}/src/runtime/sound/*.cpp)
target_compile_options(zora_runtime PRIVATE -Os)
target_compile_options(zora_engine PRIVATE -Os)
target_compile_options(orbix PRIVATE -Os)
# A file of its own level is compiled on its own, outside the batches.
set_source_files_properties(${ORBIX_WEB_FRAME_SOURCES} PROPERTIES COMPILE_OPTIONS -O3
  SKIP_UNITY_BUILD_INCLUSION ON)
# Addresses are fixed when the module links: position-independent code only adds a base
# to every address it takes.
set_target_properties(zora_runtime zora_engine orbix PROPERTIES POSITION_INDEPENDENT_CODE OFF)

# The bundled font, cut to the characters the program draws (a sixth of it).
find_program(ORBIX_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(ORBIX_WEB_FONT ${CMAKE_BINARY_DIR}/fonts/OrbixPageSans-Regular.ttf)
add_custom_command(OUTPUT ${ORBIX_WEB_FONT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fonts
  COMMAND ${ORBIX_SYSTEM_PYTHON} ${CMAKE_SOURCE_DIR}/scripts/ports/web_font.py
    ${ORBIX_WEB_FONT_DIR}/LiberationSans-Regular.ttf ${ORBIX_WEB_FONT}
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/ports/web_font.py ${ORBIX_WEB_FONT_DIR}/LiberationSans-Regular.ttf
  COMMENT "Cutting the page's font" VERBATIM)
add_custom_target(orbix_web_font DEPENDS ${ORBIX_WEB_FONT})

set_target_properties(orbix PROPERTIES SUFFIX .js)
file(WRITE ${CMAKE_BINARY_DIR}/web_library_functions.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
target_link_options(orbix PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  # The page starts the game on the first click, when the browser lets sound play.
  -sINVOKE_RUN=0
  "-sEXPORTED_RUNTIME_METHODS=[\"callMain\",\"ccall\",\"FS\",\"IDBFS\"]"
  # Debian's emcc 3.1.6 leaves these out of SDL's audio unless asked (read from a file, as
  # the build tools would turn the dollars into something else).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web_library_functions.json"
  "SHELL:--preload-file ${ORBIX_WEB_DATA}@/game"
  "SHELL:--exclude-file ${ORBIX_WEB_DATA}/make"
  "SHELL:--exclude-file *.md"
  "SHELL:--preload-file ${ORBIX_WEB_FONT}@/fonts/OrbixPageSans-Regular.ttf")
set_property(TARGET orbix APPEND PROPERTY LINK_DEPENDS ${ORBIX_WEB_FONT})
add_dependencies(orbix orbix_web_font)

configure_file(${CMAKE_SOURCE_DIR}/web/orbix.html ${CMAKE_BINARY_DIR}/orbix.html COPYONLY)
configure_file(${CMAKE_SOURCE_DIR}/web/unzip.js ${CMAKE_BINARY_DIR}/unzip.js COPYONLY)
configure_file(${ORBIX_WEB_FONT_LICENCE} ${CMAKE_BINARY_DIR}/LiberationSans-LICENCE.txt COPYONLY)
