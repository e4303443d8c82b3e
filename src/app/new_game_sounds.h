#pragma once
// The sounds of a new game, synthesised: the three effects and a short looping tune for the
// title and for level 1, as 16-bit mono WAV files.
#include <cstdint>
#include <string>
#include <vector>

struct SoundFile {
  std::string file;            // name in the sound folder, e.g. "#SHOT.wav"
  std::vector<uint8_t> bytes;  // the whole WAV file
};

std::vector<SoundFile> MakeNewGameSounds();
