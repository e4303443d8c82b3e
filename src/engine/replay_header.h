#pragma once
// What a replay's header says about the game it holds, written when recording and read
// back, every field the playback relies on required.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/data_fingerprint.h"
#include "runtime/input/actions.h"
#include "runtime/input/replay_format.h"

// The program that records or plays a replay: its version and the build it was made from
// (empty when the build does not know).
struct ProgramIdentity {
  std::string version;
  std::string build;
};

struct ReplaySetup {
  int width = 0, height = 0;
  uint32_t seed = 0;
  int startLevel = 0;
  int pad = 0;
  std::string keyLayout;
  // The keys were recorded, not the actions: playback reads them through these bindings.
  Controls controls;
  std::vector<std::string> checkNames;  // the world check's fields, in value order
};

// The header of a game started now on the running engine, on data with this fingerprint.
ReplayHeader RecordingHeader(const ProgramIdentity& program, uint32_t seed,
                             const std::vector<DataFileDigest>& data);

// Where the replay comes from when that is not this program, as a sentence naming its
// version and build and this one's; empty when it is the same program or nothing tells
// them apart.
std::string ReplayOrigin(const ReplayHeader& header, const ProgramIdentity& here);

// False, with a sentence naming the field, when a field the playback needs is missing or
// cannot be used.
bool ReadReplaySetup(const ReplayHeader& header, ReplaySetup& setup, std::string& error);

// What of the data set here differs from the one the replay was recorded on, as a phrase
// naming the files (or, for the first replays, the parts); empty when nothing does. Needs
// the configuration read.
std::string DataSetDifference(const ReplayHeader& header);
