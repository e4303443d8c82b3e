// The root file and the application settings: the same bytes read as each.
#include "config/app_config.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ResetEngineForFuzzing();
  const std::string path = PutFuzzFile("ini.txt", FuzzBytes(data, size));
  ReadRootIni(path);
  ReadAppSettings(path);
  return 0;
}
