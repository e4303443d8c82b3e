// The per-user copy's manifest: any text is read, and what was read is written and read
// back unchanged.
#include <cstdlib>
#include <string>

#include "app/copy_manifest.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const CopyManifest read = ParseCopyManifest(text);
  const std::string file = FuzzScratchPath() + "manifest";
  std::string error;
  if (!WriteCopyManifest(file, read, error)) std::abort();
  if (ReadCopyManifest(file) != read) std::abort();
  return 0;
}
