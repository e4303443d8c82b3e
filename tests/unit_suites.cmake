# Read by ctest before it runs (the tests directory's TEST_INCLUDE_FILES): one test a suite of
# the unit-test program, named after the suite, that runs the suite's tests in one process.
# Starting the program (some seventy shared libraries) costs more than most of its tests, so
# a process a test spent more on starting than on testing. A failing test is named in the
# suite's output (brief: only the failures are printed).
#
# Set by the includer: UNIT_TEST_PROGRAM, UNIT_TEST_DIR (where the tests run),
# UNIT_TEST_EMULATOR (empty, or what runs a cross-built program), UNIT_TEST_PROCESSORS.

set(unit_properties LABELS unit PROCESSORS ${UNIT_TEST_PROCESSORS}
  # One variable only: a list of them would be split into property names.
  ENVIRONMENT "SDL_VIDEODRIVER=dummy" WORKING_DIRECTORY "${UNIT_TEST_DIR}")

if(NOT EXISTS "${UNIT_TEST_PROGRAM}")
  # Not built: one test that says so, rather than no unit tests at all.
  add_test(unit_tests_not_built "${CMAKE_COMMAND}" -E echo "not built: ${UNIT_TEST_PROGRAM}")
  set_tests_properties(unit_tests_not_built PROPERTIES ${unit_properties} WILL_FAIL ON)
  return()
endif()

execute_process(COMMAND ${UNIT_TEST_EMULATOR} "${UNIT_TEST_PROGRAM}" --gtest_list_tests
  WORKING_DIRECTORY "${UNIT_TEST_DIR}" OUTPUT_VARIABLE listing ERROR_VARIABLE listing_errors
  RESULT_VARIABLE listed TIMEOUT 120)
if(NOT listed EQUAL 0)
  add_test(unit_tests_not_listed "${CMAKE_COMMAND}" -E echo
    "${UNIT_TEST_PROGRAM} --gtest_list_tests failed (${listed}): ${listing_errors}")
  set_tests_properties(unit_tests_not_listed PROPERTIES ${unit_properties} WILL_FAIL ON)
  return()
endif()

# Suites are the unindented lines ending with a dot ("Suite." or "Instance/Suite."); a
# parameter or type the program prints after them ("  # GetParam() = ...") may hold any
# character and is dropped first.
string(REGEX REPLACE "[ \t]+#[^\n]*" "" listing "${listing}")
string(REGEX MATCHALL "(^|\n)[A-Za-z0-9_/]+\\." suite_lines "${listing}")
set(suites "")
foreach(line IN LISTS suite_lines)
  string(REGEX REPLACE "^\n?([A-Za-z0-9_/]+)\\.$" "\\1" suite "${line}")
  list(APPEND suites "${suite}")
endforeach()
list(REMOVE_DUPLICATES suites)
if(NOT suites)
  add_test(unit_tests_none_listed "${CMAKE_COMMAND}" -E echo "no test suites in ${UNIT_TEST_PROGRAM}")
  set_tests_properties(unit_tests_none_listed PROPERTIES ${unit_properties} WILL_FAIL ON)
  return()
endif()

foreach(suite IN LISTS suites)
  add_test("${suite}" ${UNIT_TEST_EMULATOR} "${UNIT_TEST_PROGRAM}" "--gtest_filter=${suite}.*" --gtest_brief=1)
  set_tests_properties("${suite}" PROPERTIES ${unit_properties})
endforeach()
