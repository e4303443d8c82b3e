/*
 * Encodes and decodes input replays: a fixed magic line, a format version, named header fields,
 * then a body of tagged items that are device polls, pass ends and checks. Key, pointer and pad
 * polls are stored as changes from that device's previous poll, so the encoder and the decoder
 * each keep the last poll per device and must meet the items in the same order from the start of
 * the body. ParseReplay decodes the whole body once, counts passes and checks and cuts the body
 * back to its last whole point; ReplayReader then steps through that kept body. ReplayWriter
 * collects encoded bytes in pending_ and hands them to a blocking file, to a non-blocking pipe
 * with a backlog in unsent_, or to a FileFeed, tracking how many passes have been handed over.
 */
#include "runtime/input/replay_format.h"

#include <cerrno>
#include <cstring>
#include <limits>

#include "runtime/base/path_resolve.h"
#include "runtime/base/whole_file.h"
#include "runtime/platform/threads.h"

namespace {

constexpr char kMagic[] = "ORBIX REPLAY\n";
// The terminating NUL is not counted, so it is never written or matched.
constexpr size_t kMagicSize = sizeof(kMagic) - 1;
constexpr const char* kNotAReplay = "not a replay file";

// Bounds that no honest file comes near; they keep a damaged length from asking for
// gigabytes.
constexpr uint64_t kMaxHeaderFields = 1000;
// Limit for each header name and each header value: 1 MiB.
constexpr uint64_t kMaxText = 1 << 20;
constexpr uint64_t kMaxTyped = 4096;
constexpr uint64_t kMaxCheckValues = 4096;

// Each body item starts with one of these bytes; ReadItem treats any other byte as damage.
enum Tag : uint8_t {
  kKeysTag = 'K',
  kPointerTag = 'M',
  kPadTag = 'J',
  kTypedTag = 'T',
  kPassEndTag = 'E',
  kCheckTag = 'C',
};

// Seven bits per byte, low bits first, with the high bit set on every byte but the last. For
// example 300 (0x12C) becomes 0xAC then 0x02.
void PutVarint(std::string& out, uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<char>((v & 0x7F) | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<char>(v));
}

// Zigzag coding keeps small magnitudes short: 0, -1, 1 and -2 become 0, 1, 2 and 3. Widening to 64
// bits first lets INT_MIN shift without overflow, and wide >> 63 is all ones only for negatives.
void PutSigned(std::string& out, int v) {
  const int64_t wide = v;
  PutVarint(out, (static_cast<uint64_t>(wide) << 1) ^ static_cast<uint64_t>(wide >> 63));
}

void PutText(std::string& out, const std::string& text) {
  PutVarint(out, text.size());
  out += text;
}

// A failed read can leave the position partway through an item, so callers take any false as the
// item being damaged or cut off and do not read on.
class Cursor {
 public:
  Cursor(std::span<const uint8_t> bytes, size_t position) : bytes_(bytes), position_(position) {}

  size_t position() const { return position_; }
  bool AtEnd() const { return position_ >= bytes_.size(); }

  bool Byte(uint8_t& v) {
    if (AtEnd()) return false;
    v = bytes_[position_++];
    return true;
  }

  // At most ten bytes are read; a value whose tenth byte still has the continuation bit set is
  // refused.
  bool Varint(uint64_t& v) {
    v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      uint8_t b;
      if (!Byte(b)) return false;
      v |= static_cast<uint64_t>(b & 0x7F) << shift;
      if ((b & 0x80) == 0) return true;
    }
    return false;
  }

  // Reverses the zigzag coding of PutSigned; a decoded value outside the int range counts as
  // damage.
  bool Signed(int& v) {
    uint64_t raw;
    if (!Varint(raw)) return false;
    const int64_t wide = static_cast<int64_t>(raw >> 1) ^ -static_cast<int64_t>(raw & 1);
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
      return false;
    v = static_cast<int>(wide);
    return true;
  }

  bool Text(std::string& text, uint64_t limit) {
    uint64_t size;
    // The length is checked against the bytes that remain before copying, so a damaged length
    // cannot read past the end.
    if (!Varint(size) || size > limit || size > bytes_.size() - position_) return false;
    text.assign(reinterpret_cast<const char*>(bytes_.data() + position_), size);
    position_ += size;
    return true;
  }

  // Always compares from byte 0, whatever position the cursor was built with, and leaves the
  // cursor just past the magic.
  bool Magic() {
    if (bytes_.size() < kMagicSize) return false;
    for (size_t i = 0; i < kMagicSize; ++i)
      if (bytes_[i] != static_cast<uint8_t>(kMagic[i])) return false;
    position_ = kMagicSize;
    return true;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t position_ = 0;
};

// The array order fixes which mask bit stands for which field in the file, so reordering it
// changes the format; i must be 0 to 6.
int* PointerField(PointerPoll& p, int i) {
  int* fields[] = {&p.ok, &p.x, &p.y, &p.moveX, &p.moveY, &p.wheel, &p.buttons};
  return fields[i];
}
constexpr int kPointerFields = 7;

bool ReadKeys(Cursor& in, KeyPoll& last) {
  uint64_t changes;
  // Key codes are single bytes, so more than 256 changes cannot be whole; a code listed twice
  // keeps its later value.
  if (!in.Varint(changes) || changes > 256) return false;
  for (uint64_t i = 0; i < changes; ++i) {
    uint8_t code, value;
    if (!in.Byte(code) || !in.Byte(value)) return false;
    last.keys[code] = value;
  }
  return true;
}

bool ReadPointer(Cursor& in, PointerPoll& last) {
  uint8_t mask;
  // A set bit at or above bit 7 names no field and counts as damage.
  if (!in.Byte(mask) || mask >= (1u << kPointerFields)) return false;
  for (int i = 0; i < kPointerFields; ++i)
    if ((mask & (1u << i)) && !in.Signed(*PointerField(last, i))) return false;
  return true;
}

bool ReadPad(Cursor& in, PadPoll& last) {
  uint8_t mask;
  // Bits 0 to 3 stand for ok, directionX, directionY and buttons; buttons is a plain varint and
  // the others are zigzag.
  if (!in.Byte(mask) || mask >= 16) return false;
  if ((mask & 1) && !in.Signed(last.ok)) return false;
  if ((mask & 2) && !in.Signed(last.directionX)) return false;
  if ((mask & 4) && !in.Signed(last.directionY)) return false;
  if (mask & 8) {
    uint64_t buttons;
    if (!in.Varint(buttons) || buttons > 0xFFFFFFFFu) return false;
    last.buttons = static_cast<uint32_t>(buttons);
  }
  return true;
}

bool ReadCheck(Cursor& in, ReplayCheck& check) {
  uint64_t count;
  if (!in.Varint(check.pass) || !in.Varint(count) || count > kMaxCheckValues) return false;
  // The count was bounded first, so a damaged count cannot make this resize ask for much memory.
  check.values.resize(count);
  for (uint64_t& v : check.values)
    if (!in.Varint(v)) return false;
  return true;
}

bool ReadReplayHeader(Cursor& in, ReplayHeader& header, std::string& error) {
  if (!in.Magic()) {
    error = kNotAReplay;
    return false;
  }
  uint64_t version, fields;
  // Version 0 is damage; a version above kReplayFormatVersion is refused with both numbers named
  // in the message.
  if (!in.Varint(version) || version == 0) {
    error = "the replay's header is damaged";
    return false;
  }
  if (version > kReplayFormatVersion) {
    error = "the replay has format " + std::to_string(version) + ", newer than this orbix (" +
            std::to_string(kReplayFormatVersion) + ") plays";
    return false;
  }
  if (!in.Varint(fields) || fields > kMaxHeaderFields) {
    error = "the replay's header is damaged";
    return false;
  }
  for (uint64_t i = 0; i < fields; ++i) {
    std::string name, value;
    if (!in.Text(name, kMaxText) || !in.Text(value, kMaxText)) {
      error = "the replay's header is damaged";
      return false;
    }
    // One value per field: a second one would be read by one reader and not another.
    if (HasHeaderField(header, name)) {
      error = "the replay's header names the field '" + name + "' twice";
      return false;
    }
    header.emplace_back(std::move(name), std::move(value));
  }
  return true;
}

// The one item at the cursor, decoded onto the devices' last polls; false when the bytes
// there are no whole item.
struct BodyState {
  // Items hold only changes, so decoding one needs the polls left behind by every earlier item.
  KeyPoll keys;
  PointerPoll pointer;
  PadPoll pad;
};

// A poll item updates last and copies that device's full poll into poll; typed text is not
// change-coded and replaces poll.typed. kPoll is returned even when ok is false, so callers check
// ok first. Running out exactly at a tag gives kEnd with ok true; an unknown tag gives kEnd with
// ok false.
ReplayReader::Item ReadItem(Cursor& in, BodyState& last, InputPoll& poll, bool& closeRequested,
                            ReplayCheck& check, bool& ok) {
  using Item = ReplayReader::Item;
  ok = true;
  uint8_t tag;
  if (!in.Byte(tag)) return Item::kEnd;
  switch (tag) {
    case kKeysTag:
      ok = ReadKeys(in, last.keys);
      poll.device = InputPoll::Device::kKeys;
      poll.keys = last.keys;
      return Item::kPoll;
    case kPointerTag:
      ok = ReadPointer(in, last.pointer);
      poll.device = InputPoll::Device::kPointer;
      poll.pointer = last.pointer;
      return Item::kPoll;
    case kPadTag:
      ok = ReadPad(in, last.pad);
      poll.device = InputPoll::Device::kPad;
      poll.pad = last.pad;
      return Item::kPoll;
    case kTypedTag:
      poll.device = InputPoll::Device::kTyped;
      ok = in.Text(poll.typed, kMaxTyped);
      return Item::kPoll;
    case kPassEndTag: {
      uint8_t flags = 0;
      ok = in.Byte(flags);
      // Only bit 0 of the flags byte is used.
      closeRequested = (flags & 1) != 0;
      return Item::kPassEnd;
    }
    case kCheckTag: ok = ReadCheck(in, check); return Item::kCheck;
    default: ok = false; return Item::kEnd;
  }
}

}  // namespace

// Returns the first match, or "" when the name is absent, so an empty value and a missing field
// read alike; HasHeaderField tells them apart.
std::string HeaderField(const ReplayHeader& header, const std::string& name) {
  for (const auto& [key, value] : header)
    if (key == name) return value;
  return "";
}

bool HasHeaderField(const ReplayHeader& header, const std::string& name) {
  for (const auto& field : header)
    if (field.first == name) return true;
  return false;
}

// Consumes bytes. Returns false only for a bad header; a damaged or cut-off body is trimmed and
// described in replay.tail, and the call still succeeds.
bool ParseReplay(std::vector<uint8_t>&& bytes, Replay& replay, std::string& error) {
  replay = Replay{};
  Cursor in(bytes, 0);
  if (!ReadReplayHeader(in, replay.header, error)) return false;
  const size_t bodyStart = in.position();

  // Every item is decoded once here, so that playing never meets a damaged one; only the
  // counts are kept.
  BodyState last;
  InputPoll poll;
  ReplayCheck check;
  bool closeRequested = false;
  // wholeEnd is the last point the body may be cut at. For items P P E C P C it moves past E, then
  // past the first C, whose pass has no open polls; the second C follows an unfinished pass's P,
  // so it is not counted. That leaves passCount 1, checkCount 1 and a tail.
  size_t wholeEnd = bodyStart;
  size_t checksPending = 0;
  bool pollsPending = false;
  bool broken = false;
  for (;;) {
    bool ok = true;
    const auto item = ReadItem(in, last, poll, closeRequested, check, ok);
    if (!ok) {
      broken = true;
      break;
    }
    if (item == ReplayReader::Item::kEnd) break;
    if (item == ReplayReader::Item::kPoll) {
      pollsPending = true;
      continue;
    }
    if (item == ReplayReader::Item::kCheck) ++checksPending;
    if (item == ReplayReader::Item::kPassEnd) ++replay.passCount;
    // A pass end closes a whole pass; a check that follows one is whole on its own.
    if (item == ReplayReader::Item::kPassEnd || !pollsPending) {
      replay.checkCount += checksPending;
      checksPending = 0;
      pollsPending = false;
      wholeEnd = in.position();
    }
  }
  if (broken || wholeEnd != bytes.size()) {
    // "damaged" means a bad item stopped the scan with bytes left; "cut off" covers bytes running
    // out, including a file ending mid-pass. The byte position given may lie inside the failing
    // item.
    replay.tail = (broken && !in.AtEnd() ? "damaged" : "cut off") + std::string(" at byte ") +
                  std::to_string(in.position()) + "; the " + std::to_string(replay.passCount) +
                  " whole passes before are kept";
  }
  // Resizing before the erase keeps bodyStart valid, leaving only the body up to wholeEnd.
  bytes.resize(wholeEnd);
  bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bodyStart));
  bytes.shrink_to_fit();
  replay.body = std::move(bytes);
  return true;
}

bool ParseReplay(std::span<const uint8_t> bytes, Replay& replay, std::string& error) {
  return ParseReplay(std::vector<uint8_t>(bytes.begin(), bytes.end()), replay, error);
}

bool ReadReplayBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
  std::string reason;
  // The wording depends on errno as ReadWholeFile leaves it: ENOENT becomes "cannot open",
  // anything else "cannot be read as a replay".
  if (ReadWholeFile(ResolvePath(path), kLongestReplayFile, bytes, reason)) return true;
  error = errno == ENOENT ? "cannot open the replay '" + path + "': " + reason
                          : "'" + path + "' cannot be read as a replay: " + reason;
  return false;
}

bool ReadReplayFile(const std::string& path, Replay& replay, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!ReadReplayBytes(path, bytes, error)) return false;
  if (ParseReplay(std::move(bytes), replay, error)) return true;
  // The message is compared by value so the not-a-replay case reads as a sentence about the path.
  error = error == kNotAReplay ? "'" + path + "' is " + error : "'" + path + "': " + error;
  return false;
}

ReplayReader::ReplayReader(const Replay& replay) : body_(replay.body) {}

// Decodes into a copy of the last polls and commits them and the new position only for a whole
// item, so a failing item leaves the reader in place and further calls keep returning kEnd.
ReplayReader::Item ReplayReader::Next() {
  Cursor in(body_, position_);
  BodyState last{keys_, pointer_, pad_};
  bool ok = true;
  // The body was decoded whole when it was parsed: every item in it is sound.
  const Item item = ReadItem(in, last, poll_, closeRequested_, check_, ok);
  if (!ok) return Item::kEnd;
  position_ = in.position();
  keys_ = last.keys;
  pointer_ = last.pointer;
  pad_ = last.pad;
  return item;
}

// Fields are written in the given order; duplicate names are not checked here, although
// ParseReplay refuses them.
std::string ReplayEncoder::Header(const ReplayHeader& header) {
  std::string out(kMagic, kMagicSize);
  PutVarint(out, kReplayFormatVersion);
  PutVarint(out, header.size());
  for (const auto& [name, value] : header) {
    PutText(out, name);
    PutText(out, value);
  }
  return out;
}

std::string ReplayEncoder::Poll(const InputPoll& poll) {
  std::string out;
  switch (poll.device) {
    case InputPoll::Device::kKeys: {
      out.push_back(static_cast<char>(kKeysTag));
      std::string changes;
      int count = 0;
      for (int code = 0; code < 256; ++code) {
        // Only codes that differ from this encoder's previous key poll are listed, each as a code
        // byte and a value byte.
        if (poll.keys.keys[code] == lastKeys_.keys[code]) continue;
        changes.push_back(static_cast<char>(code));
        changes.push_back(static_cast<char>(poll.keys.keys[code]));
        ++count;
      }
      PutVarint(out, count);
      out += changes;
      lastKeys_ = poll.keys;
      break;
    }
    case InputPoll::Device::kPointer: {
      out.push_back(static_cast<char>(kPointerTag));
      PointerPoll now = poll.pointer;
      uint8_t mask = 0;
      std::string values;
      for (int i = 0; i < kPointerFields; ++i) {
        // Uses the same mask bits as ReadPointer, through PointerField.
        if (*PointerField(now, i) == *PointerField(lastPointer_, i)) continue;
        mask |= static_cast<uint8_t>(1u << i);
        PutSigned(values, *PointerField(now, i));
      }
      out.push_back(static_cast<char>(mask));
      out += values;
      lastPointer_ = now;
      break;
    }
    case InputPoll::Device::kPad: {
      out.push_back(static_cast<char>(kPadTag));
      const PadPoll& now = poll.pad;
      uint8_t mask = 0;
      std::string values;
      if (now.ok != lastPad_.ok) mask |= 1, PutSigned(values, now.ok);
      if (now.directionX != lastPad_.directionX) mask |= 2, PutSigned(values, now.directionX);
      if (now.directionY != lastPad_.directionY) mask |= 4, PutSigned(values, now.directionY);
      // buttons is a bit set, so it is written unsigned and not zigzag-coded.
      if (now.buttons != lastPad_.buttons) mask |= 8, PutVarint(values, now.buttons);
      out.push_back(static_cast<char>(mask));
      out += values;
      lastPad_ = now;
      break;
    }
    case InputPoll::Device::kTyped:
      out.push_back(static_cast<char>(kTypedTag));
      // The text is cut to kMaxTyped bytes so the reader's limit always accepts it.
      PutText(out, poll.typed.substr(0, kMaxTyped));
      break;
  }
  return out;
}

std::string ReplayEncoder::PassEnd(bool closeRequested) {
  return {static_cast<char>(kPassEndTag), static_cast<char>(closeRequested ? 1 : 0)};
}

std::string ReplayEncoder::Check(const ReplayCheck& check) {
  std::string out(1, static_cast<char>(kCheckTag));
  PutVarint(out, check.pass);
  PutVarint(out, check.values.size());
  for (uint64_t v : check.values) PutVarint(out, v);
  return out;
}

bool ReplayWriter::Create(const std::string& path) {
  // Any earlier output is closed first, which also clears pending_.
  Close();
  error_.clear();
  // Non-blocking only for the open itself: a FIFO without a reader is refused, not waited
  // on.
  file_ = SystemFile::OpenToWrite(ResolvePath(path));
  if (!file_.IsOpen()) {
    error_ = std::strerror(errno);
    return false;
  }
  unsent_.clear();
  neverWait_ = file_.StopWaitingOnWrites();
  return true;
}

void ReplayWriter::Begin(const ReplayHeader& header) {
  // Inserted at the front: polls added after Create but before Begin stay behind the header,
  // because Flush writes nothing until begun_ is set.
  pending_.insert(0, ReplayEncoder::Header(header));
  begun_ = true;
  Flush();
}

bool ReplayWriter::Open(const std::string& path, const ReplayHeader& header) {
  if (!Create(path)) return false;
  Begin(header);
  return !Failed();
}

void ReplayWriter::AddPoll(const InputPoll& poll) {
  if (Failed()) return;
  pending_ += encoder_.Poll(poll);
}

void ReplayWriter::EndPass(bool closeRequested) {
  // passes_ counts every pass even after a failure, while passesWritten_ moves only when nothing
  // is left in unsent_ and no feed sits in between.
  ++passes_;
  if (Failed()) return;
  pending_ += ReplayEncoder::PassEnd(closeRequested);
  Flush();
  if (!Failed() && begun_ && unsent_.empty() && !feed_) passesWritten_ = passes_;
}

void ReplayWriter::AddCheck(const ReplayCheck& check) {
  if (Failed()) return;
  pending_ += ReplayEncoder::Check(check);
  Flush();
}

bool ReplayWriter::Close() {
  // With a feed, Close waits on it until the deadline and takes its count of written passes;
  // otherwise a pipe backlog is drained in 50 ms steps up to kCloseWaitMilliseconds.
  if (feed_) {
    if (begun_) Flush();
    const bool closed = feed_->Close(std::chrono::steady_clock::now() +
                                     std::chrono::milliseconds(kCloseWaitMilliseconds));
    passesWritten_ = feed_->MarkWritten();
    if (!closed && !Failed()) Fail(feed_->Why());
    feed_.reset();
  } else if (file_.IsOpen()) {
    if (begun_) Flush();
    // A reader still reading gets the rest; one that stopped is not waited for long.
    for (int waited = 0; !Failed() && !unsent_.empty(); waited += 50) {
      if (waited >= kCloseWaitMilliseconds) {
        Fail("the pipe's reader stopped reading; the last passes were not handed over");
        break;
      }
      file_.WaitUntilWritable(50);
      Send();
    }
    if (!file_.Close() && !Failed()) error_ = std::strerror(errno);
  }
  begun_ = false;
  pending_.clear();
  return !Failed();
}

void ReplayWriter::Flush() {
  if (!begun_ || Failed()) return;
  if (feed_) {
    Feed();
    return;
  }
  if (!file_.IsOpen()) return;
  // The feed is started on the first flush after Begin, for a file that blocks, when feedBeside_
  // is set and threads are available; file_ is moved into it, so later flushes go through Feed.
  if (!neverWait_ && feedBeside_ && ThreadsAvailable()) {
    feed_ = std::make_unique<FileFeed>(std::move(file_), kMostHeldForDisk);
    Feed();
    return;
  }
  // A pipe opened non-blocking: new bytes join the backlog, as much as the pipe takes is sent, and
  // a backlog above kMostHeldBack stops the writer.
  if (neverWait_) {
    unsent_ += pending_;
    pending_.clear();
    Send();
    if (!Failed() && unsent_.size() > kMostHeldBack)
      Fail("the pipe's reader stopped reading (" + std::to_string(kMostHeldBack >> 20) +
           " MiB held back)");
    return;
  }
  // A blocking write of everything pending; on failure the errno from the write becomes the error.
  if (!file_.WriteAll(pending_.data(), pending_.size())) {
    Fail(errno);
    return;
  }
  pending_.clear();
}

// What is encoded goes to the feed's queue, marked with the passes it completes.
void ReplayWriter::Feed() {
  // An empty pending_ counts as taken without calling Add; otherwise the bytes are queued with
  // passes_ as the pass count they complete.
  const bool taken = pending_.empty() || feed_->Add(std::move(pending_), passes_);
  pending_.clear();
  passesWritten_ = feed_->MarkWritten();
  if (!taken || feed_->Failed()) Fail(feed_->Why());
}

// As much of what waits as the pipe takes now.
void ReplayWriter::Send() {
  size_t sent = 0;
  // Stops when the pipe takes nothing, keeping the rest in unsent_ for the next Send; the sent
  // prefix is erased once, after the loop.
  while (sent < unsent_.size()) {
    const long long put = file_.WriteSome(unsent_.data() + sent, unsent_.size() - sent);
    if (put < 0) {
      Fail(errno);
      return;
    }
    if (put == 0) break;
    sent += static_cast<size_t>(put);
  }
  unsent_.erase(0, sent);
}

void ReplayWriter::Fail(int error) { Fail(std::string(std::strerror(error))); }

// Drops and frees everything queued, so AddPoll, EndPass and AddCheck add nothing after a failure.
void ReplayWriter::Fail(const std::string& why) {
  error_ = why;
  pending_.clear();
  pending_.shrink_to_fit();
  unsent_.clear();
  unsent_.shrink_to_fit();
}
