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
bool RecordsReachEndMarker(int file, std::string& why) {
  for (int line = 1;; line += kWorldRecordValues + 1) {
    if (AtEndOfFile(file)) {
      why = std::string("no ") + kEndMarker + " at its end";
      return false;
    }
    if (ReadTextLine(file) == kEndMarker) return true;
    for (int k = 0; k < kWorldRecordValues; ++k) {
      if (AtEndOfFile(file) || ReadTextLine(file) == kEndMarker) {
        why = "the record on line " + IntToText(line) + " is cut short";
        return false;
      }
    }
  }
}

}  // namespace

bool IsCompleteWorldFile(const std::string& path, std::string& why) {
  int file = OpenTextForRead(-1, path);
  if (!file) {
    why = "cannot be read";
    return false;
  }
  const bool complete = RecordsReachEndMarker(file, why);
  CloseTextFile(file);
  return complete;
}
