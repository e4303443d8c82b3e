#include "runtime/base/services.h"

#include <chrono>
#include <cstdint>
#include <thread>

// Unmasked, as callers pass components of 0 to 255; wider values spill into the next
// component instead of overflowing.
int PackColour(int red, int green, int blue) {
  uint32_t colour = static_cast<uint32_t>(red) + static_cast<uint32_t>(green) * 256u +
                    static_cast<uint32_t>(blue) * 65536u;
  return static_cast<int>(colour);
}

// A negative time is no time: waiting forever would hang the game.
void PauseMillis(int milliseconds) {
  if (milliseconds <= 0) {
    std::this_thread::yield();
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
