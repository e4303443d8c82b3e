// The codec settings and the GUI settings: the same bytes read as each.
#include "config/app_config.h"
#include "state/engine_state.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ResetEngineForFuzzing();
  const std::string path = PutFuzzFile("settings.txt", FuzzBytes(data, size));
  engine.config.codecsIniPath = path;
  engine.config.guiIniPath = path;
  ReadCodecSettings();
  ReadGuiSettings();
  return 0;
}
