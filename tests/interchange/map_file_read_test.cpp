// The whole-file read of maps, tilesets and templates: only regular files, never waiting.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "interchange/map_file_read.h"
#include "support/test_system.h"
#include "runtime/platform/system_file.h"

namespace {

TEST(MapFileRead, ReadsRegularFilesAndRefusesTheRestAtOnce) {
  // The folder is named after the process number, so runs in parallel do not share it.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("map_file_read_" + std::to_string(ProcessNumber()));
  std::filesystem::create_directories(folder);
  const std::string map = (folder / "map.tmx").string();
  std::ofstream(map, std::ios::binary) << "<map/>\r\n";
  const std::string fifo = (folder / "fifo").string();
  // A FIFO with no writer: an open that waited for one would hang this test.
  ASSERT_TRUE(MakeFifo(fifo.c_str()));
  std::string text, why;
  ASSERT_TRUE(ReadMapFile(map, text, why)) << why;
  EXPECT_EQ(text, "<map/>\r\n");
  // Each refusal is checked by its exact reason. A missing file gives the system's own error text.
  const struct {
    std::string path;
    const char* why;
  } refused[] = {{fifo, "it is not a regular file"},  // no writer: an open that waited would hang
                 {"/dev/zero", "it is not a regular file"},
                 {folder.string(), "it is a folder"},
                 {(folder / "missing.tsx").string(), "No such file or directory"}};
  for (const auto& r : refused) {
    // text is filled before each refusal, but only the return value and the reason are checked,
    // not what happens to text.
    text = "left over";
    EXPECT_FALSE(ReadMapFile(r.path, text, why)) << r.path;
    EXPECT_EQ(why, r.why) << r.path;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
