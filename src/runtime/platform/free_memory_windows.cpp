/*
 * Reads available physical memory from GlobalMemoryStatusEx, giving 0 when the call fails.
 */
#include "runtime/platform/free_memory.h"

#include <windows.h>

std::uint64_t FreeMemoryBytes() {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  return GlobalMemoryStatusEx(&status) ? status.ullAvailPhys : 0;
}
