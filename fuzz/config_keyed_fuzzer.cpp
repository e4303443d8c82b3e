// The keyed-record reader on its own, with a table of keys like the configuration readers'.
#include <string>

#include "config/keyed_file.h"
#include "fuzz_support.h"

namespace {

std::string lastValue;

const KeyedSetting kSettings[] = {
    {"KEY", [](const std::string& v) { lastValue = v; }},
    {"NAME", [](const std::string& v) { lastValue += v; }},
    {"", [](const std::string& v) { lastValue.assign(v.rbegin(), v.rend()); }},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ResetEngineForFuzzing();
  ReadKeyedFile(PutFuzzFile("keyed.txt", FuzzBytes(data, size)), kSettings);
  return 0;
}
