#include "engine/credits_file.h"

#include "runtime/base/text_file.h"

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
    "the directory it was started in, beginning with _DATA\\ini.txt.",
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

void WriteCreditsFile() {
  const int file = CreateTextFile(-1, "COPYRIGHT.txt");
  if (!file) return;
  for (const char* line : kCreditsLines) WriteTextLine(file, line);
  CloseTextFile(file);
}
