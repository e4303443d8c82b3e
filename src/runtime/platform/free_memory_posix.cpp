/*
 * Multiplies the available physical pages by the page size from sysconf, giving 0 when either
 * value is unknown.
 */
#include "runtime/platform/free_memory.h"

#include <unistd.h>

std::uint64_t FreeMemoryBytes() {
  const long pages = sysconf(_SC_AVPHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}
