/*
 * Creates the file empty by opening it for writing; the flag is set first, so a failed attempt is
 * never retried.
 */
#include "runtime/process/ready_signal.h"

#include <cstdio>
#include <cstdlib>

void SignalReady() {
  static bool signalled = false;
  if (signalled) return;
  signalled = true;
  const char* path = std::getenv("ORBIX_READY_FILE");
  if (!path || !*path) return;
  if (std::FILE* file = std::fopen(path, "w")) {
    std::fclose(file);
  } else {
    std::fprintf(stderr, "orbix: cannot create the ready file %s\n", path);
  }
}
