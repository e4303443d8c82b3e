// A replay file: its header, its passes and its checks, then the passes played back through
// the input polls as the replaying program feeds them, and its checks read as the verifier
// reads them.
#include "fuzz_support.h"
#include "runtime/input/input_replay.h"
#include "runtime/input/replay_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Replay replay;
  std::string error;
  if (!ParseReplay(FuzzBytes(data, size), replay, error)) return 0;
  HeaderField(replay.header, "screen");
  PlayInputFrom(&replay);
  while (!InputPlaybackFinished()) {
    // Polls in another order than recorded, so the mismatch paths run as well.
    KeyPoll keys;
    PointerPoll pointer;
    PadPoll pad;
    PassPointerPoll(pointer);
    PassKeyPoll(keys);
    PassPadPoll(pad);
    PassTypedCharacters("");
    EndInputPass(false);
  }
  PlayInputFrom(nullptr);
  ReplayReader reader(replay);
  size_t checks = 0;
  for (auto item = reader.Next(); item != ReplayReader::Item::kEnd; item = reader.Next())
    if (item == ReplayReader::Item::kCheck) ++checks;
  if (checks != replay.checkCount) __builtin_trap();
  return 0;
}
