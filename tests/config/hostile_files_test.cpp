// Whatever a configuration file holds, the readers get through it without a crash.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "config/app_config.h"
#include "config/config_files.h"
#include "config/map_settings.h"
#include "runtime/process/program_end_catcher.h"
#include "state/engine_state.h"

namespace {

// Bytes of every value, NUL, CR and LF among them, from a fixed generator.
std::string ScrambledBytes(size_t count) {
  // The buffer starts as NUL bytes and every byte is then overwritten by the loop.
  std::string bytes(count, '\0');
  // A fixed seed gives the same 256 KiB on every run, so a crash found here reproduces exactly.
  uint32_t x = 12345;
  for (char& b : bytes) {
    // The unsigned multiply-add wraps modulo 2^32. The top 8 bits are used because the low bits of
    // such a step repeat in short cycles.
    x = x * 1664525u + 1013904223u;
    b = static_cast<char>(x >> 24);
  }
  return bytes;
}

// Every key of every reader with values that overflow, carry NUL bytes or are cut short.
std::string HostileRecords() {
  const char* keys[] = {"DEFAULTINISCRIPT",
                        "RESBASEW",
                        "RESBASEH",
                        "WINDOWMODE",
                        "WIDTH",
                        "HEIGHT",
                        "NAME",
                        "GFXDETAIL",
                        "APPINIFILE",
                        "GFXPATH",
                        "THEGAME",
                        "PROMO",
                        "GFXCODEC",
                        "GUITOP",
                        "GUIOBJECTSIZE",
                        "TILESIZE",
                        "RASTER",
                        "USEMAPSIZE",
                        "MAPDIMX",
                        "MAPDIMY",
                        "BUILDMODE",
                        "DEVTILESIZEFACTOR",
                        "WORLDOBJECTS"};
  // The NUL value is built with an explicit length of 5 so that "34" after the NUL stays in the
  // string. The last value is a line of exactly 1 MiB (1,048,576 bytes), which is at the limit
  // that keyed_file_test treats as a missing file but not over it. It must therefore be parsed,
  // not rejected.
  const std::string values[] = {"99999999999999999999",
                                "-2147483648",
                                "0",
                                "-1",
                                std::string("12\0"
                                            "34",
                                            5),
                                std::string(1 << 20, '9')};
  // Every value is paired with every key: 6 values times 23 keys gives 138 records.
  KeyedRecords records;
  for (const std::string& value : values)
    for (const char* key : keys) records.emplace_back(key, value);
  // A final record is cut off after its opening brace, so the readers also meet a file that ends
  // inside a record.
  return KeyedText(records) + "TILESIZE\r\n{\r\n";
}

struct Reader {
  const char* name;
  std::function<void(const std::string& path)> read;
};

TEST(HostileConfigurationFiles, AreReadWithoutACrash) {
  const Reader readers[] = {
      {"root", ReadRootIni},
      {"application", ReadAppSettings},
      {"paths", ReadPathSettings},
      {"codecs",
       [](const std::string& p) {
         // The codec, GUI and map readers take no path argument and read the engine's
         // configuration field, so each lambda stores the path there first.
         engine.config.codecsIniPath = p;
         ReadCodecSettings();
       }},
      {"gui",
       [](const std::string& p) {
         engine.config.guiIniPath = p;
         ReadGuiSettings();
       }},
      {"map",
       [](const std::string& p) {
         engine.config.mapIniPath = p;
         ReadMapSettings();
       }},
  };
  ScratchDirectory scratch;
  const std::string files[] = {PutFile(scratch, "scrambled.txt", ScrambledBytes(1 << 18)),
                               PutFile(scratch, "hostile.txt", HostileRecords())};
  for (const Reader& reader : readers) {
    for (const std::string& file : files) {
      // Each reader and file pair starts from fresh state, so overflowed values from one read
      // cannot feed the next.
      engine = EngineState{};
      SetStartValues();
      const ProgramEndReport report = RunUntilProgramEnd([&] { reader.read(file); });
      // Not ending is the whole check: any reader that treats these bytes as a missing file or a
      // fatal error fails here.
      EXPECT_FALSE(report.ended) << reader.name << " " << file;
    }
  }
}

}  // namespace
