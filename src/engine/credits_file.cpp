#include "engine/credits_file.h"

#include <memory>
#include <string>

#include "config/data_set_root.h"
#include "runtime/base/background_writes.h"
#include "runtime/base/path_resolve.h"
#include "runtime/base/text_file.h"
#include "runtime/base/text_file_stream.h"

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
// earlier version: they all carry the line saying they are written anew). Read without a
// file number: the background writer asks it.
bool IsEnginesOwn(const char* name) {
  const std::unique_ptr<TextFileStream> file = TextFileStream::OpenForRead(ResolvePath(name));
  if (!file) return true;
  constexpr int kLinesLookedAt = 64;
  for (int line = 0; line < kLinesLookedAt && !file->AtEnd(); ++line) {
    if (file->ReadLine() == kOwnLine) return true;
  }
  return false;
}

std::string CreditsText() {
  std::string text;
  for (const char* line : kCreditsLines) text += std::string(line) + "\r\n";
  return text;
}

}  // namespace

const char* CreditsFileName() {
  return IsEnginesOwn(kGameCreditsFile) ? kGameCreditsFile : kEngineCreditsFile;
}

// Written by the background writer: a start never waits on a slow disk for it. The file
// is chosen when it is written, after any write of it asked for before.
void WriteCreditsFile() {
  QueueWrite([] {
    WriteOutcome outcome;
    outcome.written = WriteWholeTextFile(CreditsFileName(), CreditsText(), outcome.why);
    return outcome;
  });
}
