#pragma once
// The replay file: a header of named text fields, then what every input poll of every pass
// saw, each poll stored as its change from the previous poll of the same device, and now and
// then a row of check values. The writer hands each pass to the file as it ends, so a file
// cut anywhere still holds every pass before the cut; the reader keeps exactly those.
//
// A replay in memory keeps its passes as they are stored and decodes them as they are
// played: an hour of play takes a few hundred kilobytes instead of a poll record for every
// two bytes of the file.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "runtime/base/file_feed.h"
#include "runtime/platform/system_file.h"

inline constexpr int kReplayFormatVersion = 1;

struct KeyPoll {
  std::array<uint8_t, 256> keys{};  // 0x80 while down, as the keyboard snapshot holds them
};

struct PointerPoll {
  int ok = 0;  // 0: the poll was refused (window in the background)
  int x = 0, y = 0, moveX = 0, moveY = 0, wheel = 0;
  int buttons = 0;  // bit 0 left, 1 right, 2 middle
};

struct PadPoll {
  int ok = 0;
  int directionX = 0, directionY = 0;
  uint32_t buttons = 0;  // bit n: button n + 1 down
};

struct InputPoll {
  enum class Device : uint8_t { kKeys, kPointer, kPad, kTyped };
  Device device = Device::kKeys;
  KeyPoll keys;
  PointerPoll pointer;
  PadPoll pad;
  std::string typed;  // the characters a TypedCharacters call returned
};

// The check values taken after `pass` passes (1 = after the first).
struct ReplayCheck {
  uint64_t pass = 0;
  std::vector<uint64_t> values;
};

using ReplayHeader = std::vector<std::pair<std::string, std::string>>;

struct Replay {
  ReplayHeader header;
  // The whole passes and their checks, as stored; everything after the last whole one is
  // left out.
  std::vector<uint8_t> body;
  size_t passCount = 0;
  size_t checkCount = 0;
  // Empty for a file that ends after a whole pass; otherwise why the rest was left.
  std::string tail;
};

// The header field's value, or "" when the header has none.
std::string HeaderField(const ReplayHeader& header, const std::string& name);
bool HasHeaderField(const ReplayHeader& header, const std::string& name);

// False (with the reason in `error`) when the bytes are no replay, or one of a newer format,
// or its header is damaged. A body that breaks off or turns to garbage is no error: the
// replay keeps the passes before, and says where in `tail`.
bool ParseReplay(std::span<const uint8_t> bytes, Replay& replay, std::string& error);
bool ParseReplay(std::vector<uint8_t>&& bytes, Replay& replay, std::string& error);

// The largest replay file read: about two days of play.
inline constexpr uint64_t kLongestReplayFile = 256ull * 1024 * 1024;
// The file's bytes; false, with a sentence naming the file, for anything but a readable
// regular file of at most kLongestReplayFile bytes. Never blocks on a pipe or a device.
bool ReadReplayBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);
// The whole file read and parsed; false with a sentence naming the file.
bool ReadReplayFile(const std::string& path, Replay& replay, std::string& error);

// The body of a replay read in order, one item at a time.
class ReplayReader {
 public:
  enum class Item { kPoll, kPassEnd, kCheck, kEnd };

  // The replay must outlive the reader.
  explicit ReplayReader(const Replay& replay);
  Item Next();
  // What the last Next found: the poll, whether the pass ended with the window's close
  // button, the check.
  const InputPoll& poll() const { return poll_; }
  bool closeRequested() const { return closeRequested_; }
  const ReplayCheck& check() const { return check_; }

 private:
  std::span<const uint8_t> body_;
  size_t position_ = 0;
  KeyPoll keys_;
  PointerPoll pointer_;
  PadPoll pad_;
  InputPoll poll_;
  bool closeRequested_ = false;
  ReplayCheck check_;
};

// The bytes of a replay, built up item by item; the writer below and tests use it.
class ReplayEncoder {
 public:
  static std::string Header(const ReplayHeader& header);
  std::string Poll(const InputPoll& poll);
  static std::string PassEnd(bool closeRequested);
  static std::string Check(const ReplayCheck& check);

 private:
  KeyPoll lastKeys_;
  PointerPoll lastPointer_;
  PadPoll lastPad_;
};

class ReplayWriter {
 public:
  ReplayWriter() = default;
  ReplayWriter(const ReplayWriter&) = delete;
  ReplayWriter& operator=(const ReplayWriter&) = delete;
  ~ReplayWriter() { Close(); }

  // Creates (or empties) the file; false with the reason in error() when it cannot.
  bool Create(const std::string& path);
  // Writes the header, then what was added before. Polls may come before: start-up polls
  // before the header can be known.
  void Begin(const ReplayHeader& header);
  // Create and Begin at once.
  bool Open(const std::string& path, const ReplayHeader& header);
  // From the first write on, a file that waits on writes (a regular file, a Windows pipe) is
  // written on a thread of its own, where the program may start one.
  void FeedBesideTheGame() { feedBeside_ = true; }
  void AddPoll(const InputPoll& poll);
  // Ends the pass and hands everything so far to the file.
  void EndPass(bool closeRequested);
  void AddCheck(const ReplayCheck& check);
  // False when the file could not take everything or could not be closed.
  bool Close();
  static constexpr size_t kMostHeldBack = 8u << 20;
  // What a file on a disk that stalls may hold back before the recording stops: a stall of
  // hours, at the rate of a busy game.
  static constexpr size_t kMostHeldForDisk = 64u << 20;
  static constexpr int kCloseWaitMilliseconds = 500;
  bool IsOpen() const { return file_.IsOpen() || feed_; }

  // Once a write fails the recording stops: the file keeps the passes before, and nothing
  // more is written. A pipe whose reader stops reading fails the same way once it holds back
  // kMostHeldBack bytes, and at the close after a short wait: the game never waits on it.
  // Neither does it wait on a disk once FeedBesideTheGame was called: a file that waits on
  // writes is then fed on a thread of its own, and the recording stops the same way when the
  // disk holds back kMostHeldForDisk bytes or does not take the last passes at the close in
  // time.
  bool Failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  // Passes ended so far, and the last of them that reached the file.
  uint64_t passes() const { return passes_; }
  uint64_t passesWritten() const { return passesWritten_; }

 private:
  void Flush();
  void Feed();
  void Send();
  void Fail(int error);
  void Fail(const std::string& why);

  SystemFile file_;
  bool begun_ = false;
  std::string pending_;  // encoded, not yet handed to the file
  // A pipe never makes the game wait: what its reader has not taken yet waits here, up to a
  // bound past which the recording stops.
  bool neverWait_ = false;
  std::string unsent_;
  // Started at the first write when asked for.
  bool feedBeside_ = false;
  std::unique_ptr<FileFeed> feed_;
  ReplayEncoder encoder_;
  std::string error_;
  uint64_t passes_ = 0;
  uint64_t passesWritten_ = 0;
};
