// Whether a world file has been written to its end, for a reload that must not take half a
// file that someone is still writing.
#include <string>

#include "runtime/base/text.h"
#include "runtime/base/text_file.h"
#include "world/world_file_format.h"
#include "world/world_files.h"

namespace {

constexpr int kWorldRecordValues = 6;

// The reader stops at the end marker; what follows it is never read.
bool RecordsReachEndMarker(TextFile& file, std::string& why) {
  for (int line = 1;; line += kWorldRecordValues + 1) {
    if (file.AtEnd()) {
      why = std::string("no ") + kEndMarker + " at its end";
      return false;
    }
    if (file.ReadLine() == kEndMarker) return true;
    for (int k = 0; k < kWorldRecordValues; ++k) {
      if (file.AtEnd() || file.ReadLine() == kEndMarker) {
        why = "the record on line " + IntToText(line) + " is cut short";
        return false;
      }
    }
  }
}

}  // namespace

bool IsCompleteWorldFile(const std::string& path, std::string& why) {
  TextFile file = TextFile::OpenForRead(path);
  if (!file) {
    why = "cannot be read";
    return false;
  }
  const bool complete = RecordsReachEndMarker(file, why);
  file.Close();
  return complete;
}
