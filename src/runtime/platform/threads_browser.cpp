#include "runtime/platform/threads.h"

#include <emscripten/threading.h>

// Only a build for threads has them, and only in a page the browser isolates.
bool ThreadsAvailable() { return emscripten_has_threading_support(); }
