# Every harness built with the ordinary compiler and a plain driver (no clang, no sanitizers),
# so that the test build compiles them all; the regression inputs of a harness are replayed
# through it, one test per harness.
set(FUZZ_DIR ${PROJECT_SOURCE_DIR}/fuzz)
# The driver's main is compiled once, in the support library, for every harness. The harnesses
# only replay inputs through the library (which keeps its -O2): -Og and line tables do.
add_library(orbix_fuzz_support_plain STATIC
  ${FUZZ_DIR}/fuzz_support.cpp ${FUZZ_DIR}/world_fuzzing.cpp ${FUZZ_DIR}/tiled_fuzzing.cpp
  ${FUZZ_DIR}/regression_driver.cpp)
target_include_directories(orbix_fuzz_support_plain PUBLIC ${FUZZ_DIR} ${PROJECT_SOURCE_DIR}/tests)
target_compile_options(orbix_fuzz_support_plain PRIVATE ${ORBIX_WARNINGS} -Og -g1)
target_link_libraries(orbix_fuzz_support_plain PUBLIC zora_engine zora_runtime_testing)

file(GLOB PLAIN_HARNESS_SOURCES CONFIGURE_DEPENDS ${FUZZ_DIR}/*_fuzzer.cpp)
foreach(source ${PLAIN_HARNESS_SOURCES})
  get_filename_component(name ${source} NAME_WE)
  string(REGEX REPLACE "_fuzzer$" "" harness ${name})
  add_executable(${harness}_plain ${source})
  target_compile_options(${harness}_plain PRIVATE ${ORBIX_WARNINGS} -Og -g1)
  target_link_libraries(${harness}_plain PRIVATE orbix_fuzz_support_plain)
endforeach()

file(GLOB REGRESSION_INPUTS CONFIGURE_DEPENDS ${FUZZ_DIR}/regressions/*/*)
set(REGRESSION_HARNESSES)
foreach(input ${REGRESSION_INPUTS})
  get_filename_component(folder ${input} DIRECTORY)
  get_filename_component(harness ${folder} NAME)
  list(APPEND REGRESSION_HARNESSES ${harness})
endforeach()
list(REMOVE_DUPLICATES REGRESSION_HARNESSES)

foreach(harness ${REGRESSION_HARNESSES})
  if(NOT TARGET ${harness}_plain)
    message(FATAL_ERROR "fuzz/regressions/${harness} has no harness fuzz/${harness}_fuzzer.cpp")
  endif()
  file(GLOB inputs ${FUZZ_DIR}/regressions/${harness}/*)
  add_test(NAME fuzz_regressions.${harness} COMMAND ${harness}_plain ${inputs})
  set_tests_properties(fuzz_regressions.${harness} PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" TIMEOUT 120
    LABELS fuzz PROCESSORS ${ORBIX_TEST_CORE})
endforeach()
