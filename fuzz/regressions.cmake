# The regression inputs of every harness, replayed through the harness's entry point by a
# plain driver in the ordinary test build: no clang, no sanitizers, one test per harness.
set(FUZZ_DIR ${PROJECT_SOURCE_DIR}/fuzz)
add_library(orbix_fuzz_support_plain STATIC ${FUZZ_DIR}/fuzz_support.cpp ${FUZZ_DIR}/world_fuzzing.cpp
            ${FUZZ_DIR}/tiled_fuzzing.cpp)
target_include_directories(orbix_fuzz_support_plain PUBLIC ${FUZZ_DIR} ${PROJECT_SOURCE_DIR}/tests)
target_compile_options(orbix_fuzz_support_plain PRIVATE ${ORBIX_WARNINGS})
target_link_libraries(orbix_fuzz_support_plain PUBLIC zora_engine)

file(GLOB REGRESSION_INPUTS CONFIGURE_DEPENDS ${FUZZ_DIR}/regressions/*/*)
set(REGRESSION_HARNESSES)
foreach(input ${REGRESSION_INPUTS})
  get_filename_component(folder ${input} DIRECTORY)
  get_filename_component(harness ${folder} NAME)
  list(APPEND REGRESSION_HARNESSES ${harness})
endforeach()
list(REMOVE_DUPLICATES REGRESSION_HARNESSES)

foreach(harness ${REGRESSION_HARNESSES})
  if(NOT EXISTS ${FUZZ_DIR}/${harness}_fuzzer.cpp)
    message(FATAL_ERROR "fuzz/regressions/${harness} has no harness fuzz/${harness}_fuzzer.cpp")
  endif()
  add_executable(${harness}_regressions ${FUZZ_DIR}/${harness}_fuzzer.cpp ${FUZZ_DIR}/regression_driver.cpp)
  target_compile_options(${harness}_regressions PRIVATE ${ORBIX_WARNINGS})
  target_link_libraries(${harness}_regressions PRIVATE orbix_fuzz_support_plain)
  file(GLOB inputs ${FUZZ_DIR}/regressions/${harness}/*)
  add_test(NAME fuzz_regressions.${harness} COMMAND ${harness}_regressions ${inputs})
  set_tests_properties(fuzz_regressions.${harness} PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" TIMEOUT 120)
endforeach()
