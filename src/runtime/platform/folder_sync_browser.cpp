#include "runtime/platform/system_file.h"

#include <emscripten.h>

// A page's files live in memory: the page keeps some folders in the browser's storage (the
// player's settings, the editor's saves) and writes them there now, so a reload finds them.
bool SyncFolder(const std::string& folder) {
  EM_ASM(
      {
        if (Module.storeFolder) Module.storeFolder(UTF8ToString($0));
      },
      folder.c_str());
  return true;
}
