#pragma once
// The replay file: a header of named text fields, then what every input poll of every pass
// saw, each poll stored as its change from the previous poll of the same device, and now and
// then a row of check values. The writer flushes at every pass end, so a file cut anywhere
// still holds every pass before the cut; the reader keeps exactly those.
#include <array>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <utility>
#include <vector>

inline constexpr int kReplayFormatVersion = 1;

struct KeyPoll {
  std::array<uint8_t, 256> keys{};   // 0x80 while down, as the keyboard snapshot holds them
};

struct PointerPoll {
  int ok = 0;                        // 0: the poll was refused (window in the background)
  int x = 0, y = 0, moveX = 0, moveY = 0, wheel = 0;
  int buttons = 0;                   // bit 0 left, 1 right, 2 middle
};

struct PadPoll {
  int ok = 0;
  int directionX = 0, directionY = 0;
  uint32_t buttons = 0;              // bit n: button n + 1 down
};

struct InputPoll {
  enum class Device : uint8_t { kKeys, kPointer, kPad, kTyped };
  Device device = Device::kKeys;
  KeyPoll keys;
  PointerPoll pointer;
  PadPoll pad;
  std::string typed;                 // the characters a TypedCharacters call returned
};

struct RecordedPass {
  std::vector<InputPoll> polls;
  bool closeRequested = false;       // the window's close button ended the game here
};

// The check values taken after `pass` passes (1 = after the first).
struct ReplayCheck {
  uint64_t pass = 0;
  std::vector<uint64_t> values;
};

using ReplayHeader = std::vector<std::pair<std::string, std::string>>;

struct Replay {
  ReplayHeader header;
  std::vector<RecordedPass> passes;
  std::vector<ReplayCheck> checks;
  // Empty for a file that ends after a whole pass; otherwise why the rest was left.
  std::string tail;
};

// The header field's value, or "" when the header has none.
std::string HeaderField(const ReplayHeader& header, const std::string& name);

// False (with the reason in `error`) when the bytes are no replay, or one of a newer format,
// or its header is damaged. A body that breaks off or turns to garbage is no error: the
// replay keeps the passes before, and says where in `tail`.
bool ParseReplay(std::span<const uint8_t> bytes, Replay& replay, std::string& error);
// The whole file; false with the reason when it cannot be read.
bool ReadReplayFile(const std::string& path, Replay& replay, std::string& error);

class ReplayWriter {
 public:
  ReplayWriter() = default;
  ReplayWriter(const ReplayWriter&) = delete;
  ReplayWriter& operator=(const ReplayWriter&) = delete;
  ~ReplayWriter() { Close(); }

  // Creates (or replaces) the file and writes the header, then what was added before;
  // false when it cannot. Polls may come before: start-up polls before the header can be
  // known.
  bool Open(const std::string& path, const ReplayHeader& header);
  void AddPoll(const InputPoll& poll);
  // Ends the pass and makes everything so far reach the file.
  void EndPass(bool closeRequested);
  void AddCheck(const ReplayCheck& check);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }

 private:
  void Put(const std::string& bytes);

  std::FILE* file_ = nullptr;
  std::string early_;          // what came before Open
  KeyPoll lastKeys_;
  PointerPoll lastPointer_;
  PadPoll lastPad_;
};
