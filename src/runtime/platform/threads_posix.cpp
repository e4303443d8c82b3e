/*
 * Native builds can always start threads.
 */
#include "runtime/platform/threads.h"

bool ThreadsAvailable() { return true; }
