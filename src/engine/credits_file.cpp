#include "engine/credits_file.h"

#include <string>

#include "config/data_set_root.h"
#include "runtime/base/text_file.h"

namespace {

// Where the data set begins, as the reader of the file spells paths.
const std::string kWhereDataBegins =
    std::string("the directory it was started in, beginning with ") + kRootSettingsFile + ".";

}  // namespace

const char* const kCreditsLines[24] = {
    "orBix",
    "a horizontally scrolling shooter",
    "running on the ZORA tile-and-object engine",
    "with its world editor built in.",
    "Program, engine and editor: the orbix developers.",
    "Pictures, sounds, music and levels of the shipped data set:",
    "made for orbix by the orbix developers.",
    "Pictures are read with libpng, libjpeg and libtiff,",
    "Ogg Vorbis sound with libvorbis, tracker music with libopenmpt,",
    "text with FreeType and fontconfig; window, sound and input with SDL2.",
    "Each of these libraries is the work of its own authors.",
    "",
    "This file is written anew at every start of the program.",
    "Everything the program shows comes from the data files of",
    kWhereDataBegins.c_str(),
    "Keys: Escape ends the program.",
    "The space bar starts the game on the title level.",
    "Have fun, and keep your shields up.",
    "",
    "Thanks for playing.",
    "      ##",
    "###########",
    "###########",
    "      ##",
};

namespace {

constexpr const char* kOwnLine = "This file is written anew at every start of the program.";

// True when the file at `name` is missing or holds the engine's own credits (of this or an
// earlier version: they all carry the line saying they are written anew).
bool IsEnginesOwn(const char* name) {
  const int file = OpenTextForRead(-1, name);
  if (!file) return true;
  bool own = false;
  constexpr int kLinesLookedAt = 64;
  for (int line = 0; line < kLinesLookedAt && !own && !AtEndOfFile(file); ++line)
    own = ReadTextLine(file) == kOwnLine;
  CloseTextFile(file);
  return own;
}

}  // namespace

const char* CreditsFileName() {
  return IsEnginesOwn(kGameCreditsFile) ? kGameCreditsFile : kEngineCreditsFile;
}

void WriteCreditsFile() {
  const int file = CreateTextFile(-1, CreditsFileName());
  if (!file) return;
  for (const char* line : kCreditsLines) WriteTextLine(file, line);
  CloseTextFile(file);
}
