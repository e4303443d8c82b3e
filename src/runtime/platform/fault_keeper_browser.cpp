#include "runtime/platform/fault_keeper.h"

// WebAssembly has no fault signals to catch (display_loss_browser.cpp), so nothing wakes a
// keeper.
bool StartFaultKeeper(void (*)()) { return false; }
bool KeepAfterFault(unsigned) { return false; }
