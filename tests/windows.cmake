# The unit tests cross-built for Windows and run under Wine (scripts/ports/test-windows.sh).
#
# GoogleTest from Debian's source of it (the googletest package, which libgtest-dev brings),
# compiled here with the MinGW compiler, as the Linux build links Debian's own compile.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# Under Wine the build machine's root is drive Z:.
set(ORBIX_TEST_DEMO_DIR Z:${PROJECT_SOURCE_DIR}/demo/)

# Every test file is built; the tests of what only POSIX has are left out of the run
# (tests/windows_left_out.txt).

# The free font the package puts beside orbix.exe, beside the tests too: a Wine prefix has
# no Arial, and the text the tests look at needs a font.
function(orbix_beside_windows_tests target)
  set(fonts /usr/share/fonts/truetype/liberation2)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:${target}>/fonts
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${fonts}/LiberationSans-Regular.ttf
      ${fonts}/LiberationSans-Bold.ttf ${fonts}/LiberationSans-Italic.ttf
      ${fonts}/LiberationSans-BoldItalic.ttf $<TARGET_FILE_DIR:${target}>/fonts/)
endfunction()
