/*
 * Hands out slot numbers, one per cached type, from zero.
 */
#include "state/engine_caches.h"

#include <atomic>

size_t EngineCaches::NewSlot() {
  static std::atomic<size_t> next{0};
  return next++;
}
