# Writes OUT, a header defining ORBIX_BUILD: the commit the sources are at, with "-modified"
# when they differ from it, or "" outside a git checkout. The file is only rewritten when
# that changes, so that an unchanged build compiles nothing again.
#
#   cmake -DSOURCE=<source dir> -DGIT=<git> -DOUT=<header> -P build_id.cmake
set(build "")
if(GIT AND EXISTS "${SOURCE}/.git")
  execute_process(COMMAND "${GIT}" -C "${SOURCE}" rev-parse --short=12 HEAD
                  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE failed ERROR_QUIET)
  if(NOT failed AND commit)
    set(build "${commit}")
    execute_process(COMMAND "${GIT}" -C "${SOURCE}" diff --quiet HEAD -- src
                    RESULT_VARIABLE modified ERROR_QUIET)
    if(modified)
      set(build "${build}-modified")
    endif()
  endif()
endif()
set(text "#pragma once\n#define ORBIX_BUILD \"${build}\"\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
