#include "runtime/input/replay_format.h"

#include <fstream>
#include <iterator>
#include <limits>

#include "runtime/base/path_resolve.h"
#include "runtime/base/whole_file.h"

namespace {

constexpr char kMagic[] = "ORBIX REPLAY\n";
constexpr size_t kMagicSize = sizeof(kMagic) - 1;

// Bounds that no honest file comes near; they keep a damaged length from asking for
// gigabytes.
constexpr uint64_t kMaxHeaderFields = 1000;
constexpr uint64_t kMaxText = 1 << 20;
constexpr uint64_t kMaxTyped = 4096;
constexpr uint64_t kMaxCheckValues = 4096;

enum Tag : uint8_t {
  kKeysTag = 'K',
  kPointerTag = 'M',
  kPadTag = 'J',
  kTypedTag = 'T',
  kPassEndTag = 'E',
  kCheckTag = 'C',
};

void PutVarint(std::string& out, uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<char>((v & 0x7F) | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<char>(v));
}

void PutSigned(std::string& out, int v) {
  const int64_t wide = v;
  PutVarint(out, (static_cast<uint64_t>(wide) << 1) ^ static_cast<uint64_t>(wide >> 63));
}

void PutText(std::string& out, const std::string& text) {
  PutVarint(out, text.size());
  out += text;
}

class Cursor {
 public:
  explicit Cursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t position() const { return position_; }
  bool AtEnd() const { return position_ >= bytes_.size(); }

  bool Byte(uint8_t& v) {
    if (AtEnd()) return false;
    v = bytes_[position_++];
    return true;
  }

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
    if (!Varint(size) || size > limit || size > bytes_.size() - position_) return false;
    text.assign(reinterpret_cast<const char*>(bytes_.data() + position_), size);
    position_ += size;
    return true;
  }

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

// The previous poll of each device, which the next one is stored as a change from.
struct DeltaState {
  KeyPoll keys;
  PointerPoll pointer;
  PadPoll pad;
};

int* PointerField(PointerPoll& p, int i) {
  int* fields[] = {&p.ok, &p.x, &p.y, &p.moveX, &p.moveY, &p.wheel, &p.buttons};
  return fields[i];
}
constexpr int kPointerFields = 7;

bool ReadKeys(Cursor& in, DeltaState& last, InputPoll& poll) {
  uint64_t changes;
  if (!in.Varint(changes) || changes > 256) return false;
  for (uint64_t i = 0; i < changes; ++i) {
    uint8_t code, value;
    if (!in.Byte(code) || !in.Byte(value)) return false;
    last.keys.keys[code] = value;
  }
  poll.device = InputPoll::Device::kKeys;
  poll.keys = last.keys;
  return true;
}

bool ReadPointer(Cursor& in, DeltaState& last, InputPoll& poll) {
  uint8_t mask;
  if (!in.Byte(mask) || mask >= (1u << kPointerFields)) return false;
  for (int i = 0; i < kPointerFields; ++i)
    if ((mask & (1u << i)) && !in.Signed(*PointerField(last.pointer, i))) return false;
  poll.device = InputPoll::Device::kPointer;
  poll.pointer = last.pointer;
  return true;
}

bool ReadPad(Cursor& in, DeltaState& last, InputPoll& poll) {
  uint8_t mask;
  if (!in.Byte(mask) || mask >= 16) return false;
  if ((mask & 1) && !in.Signed(last.pad.ok)) return false;
  if ((mask & 2) && !in.Signed(last.pad.directionX)) return false;
  if ((mask & 4) && !in.Signed(last.pad.directionY)) return false;
  if (mask & 8) {
    uint64_t buttons;
    if (!in.Varint(buttons) || buttons > 0xFFFFFFFFu) return false;
    last.pad.buttons = static_cast<uint32_t>(buttons);
  }
  poll.device = InputPoll::Device::kPad;
  poll.pad = last.pad;
  return true;
}

bool ReadCheck(Cursor& in, ReplayCheck& check) {
  uint64_t count;
  if (!in.Varint(check.pass) || !in.Varint(count) || count > kMaxCheckValues) return false;
  check.values.resize(count);
  for (uint64_t& v : check.values)
    if (!in.Varint(v)) return false;
  return true;
}

bool ReadHeader(Cursor& in, ReplayHeader& header, std::string& error) {
  if (!in.Magic()) {
    error = "not a replay file";
    return false;
  }
  uint64_t version, fields;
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
    header.emplace_back(std::move(name), std::move(value));
  }
  return true;
}

}  // namespace

std::string HeaderField(const ReplayHeader& header, const std::string& name) {
  for (const auto& [key, value] : header)
    if (key == name) return value;
  return "";
}

bool ParseReplay(std::span<const uint8_t> bytes, Replay& replay, std::string& error) {
  replay = Replay{};
  Cursor in(bytes);
  if (!ReadHeader(in, replay.header, error)) return false;

  DeltaState last;
  RecordedPass pass;
  std::vector<ReplayCheck> checks;
  size_t wholeEnd = in.position();
  bool broken = false;
  while (!in.AtEnd()) {
    uint8_t tag;
    in.Byte(tag);
    InputPoll poll;
    bool ok = true;
    switch (tag) {
      case kKeysTag: ok = ReadKeys(in, last, poll); break;
      case kPointerTag: ok = ReadPointer(in, last, poll); break;
      case kPadTag: ok = ReadPad(in, last, poll); break;
      case kTypedTag:
        poll.device = InputPoll::Device::kTyped;
        ok = in.Text(poll.typed, kMaxTyped);
        break;
      case kPassEndTag: {
        uint8_t flags;
        ok = in.Byte(flags);
        if (!ok) break;
        pass.closeRequested = (flags & 1) != 0;
        replay.passes.push_back(std::move(pass));
        pass = RecordedPass{};
        replay.checks.insert(replay.checks.end(), checks.begin(), checks.end());
        checks.clear();
        wholeEnd = in.position();
        continue;
      }
      case kCheckTag: {
        ReplayCheck check;
        ok = ReadCheck(in, check);
        if (ok) checks.push_back(std::move(check));
        if (ok && pass.polls.empty()) {
          // A check follows the pass it belongs to: it is whole on its own.
          replay.checks.insert(replay.checks.end(), checks.begin(), checks.end());
          checks.clear();
          wholeEnd = in.position();
        }
        continue;
      }
      default: ok = false; break;
    }
    if (!ok) {
      broken = true;
      break;
    }
    pass.polls.push_back(std::move(poll));
  }
  if (broken || wholeEnd != bytes.size()) {
    replay.tail = (broken && !in.AtEnd() ? "damaged" : "cut off") + std::string(" at byte ") +
                  std::to_string(in.position()) + "; the " + std::to_string(replay.passes.size()) +
                  " whole passes before are kept";
  }
  return true;
}

bool ReadReplayFile(const std::string& path, Replay& replay, std::string& error) {
  std::vector<uint8_t> bytes;
  std::string reason;
  if (!ReadWholeFile(ResolvePath(path), 256 * kMebibyte, bytes, reason)) {
    error = "cannot open the replay '" + path + "': " + reason;
    return false;
  }
  return ParseReplay(bytes, replay, error);
}

bool ReplayWriter::Open(const std::string& path, const ReplayHeader& header) {
  Close();
  file_ = std::fopen(ResolvePath(path).c_str(), "wb");
  if (!file_) return false;
  std::string out(kMagic, kMagicSize);
  PutVarint(out, kReplayFormatVersion);
  PutVarint(out, header.size());
  for (const auto& [name, value] : header) {
    PutText(out, name);
    PutText(out, value);
  }
  out += early_;
  early_.clear();
  Put(out);
  std::fflush(file_);
  return true;
}

void ReplayWriter::AddPoll(const InputPoll& poll) {
  std::string out;
  switch (poll.device) {
    case InputPoll::Device::kKeys: {
      out.push_back(static_cast<char>(kKeysTag));
      std::string changes;
      int count = 0;
      for (int code = 0; code < 256; ++code) {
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
      if (now.buttons != lastPad_.buttons) mask |= 8, PutVarint(values, now.buttons);
      out.push_back(static_cast<char>(mask));
      out += values;
      lastPad_ = now;
      break;
    }
    case InputPoll::Device::kTyped:
      out.push_back(static_cast<char>(kTypedTag));
      PutText(out, poll.typed.substr(0, kMaxTyped));
      break;
  }
  Put(out);
}

void ReplayWriter::EndPass(bool closeRequested) {
  if (!file_) return;
  Put(std::string{static_cast<char>(kPassEndTag), static_cast<char>(closeRequested ? 1 : 0)});
  std::fflush(file_);
}

void ReplayWriter::AddCheck(const ReplayCheck& check) {
  if (!file_) return;
  std::string out(1, static_cast<char>(kCheckTag));
  PutVarint(out, check.pass);
  PutVarint(out, check.values.size());
  for (uint64_t v : check.values) PutVarint(out, v);
  Put(out);
  std::fflush(file_);
}

void ReplayWriter::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

void ReplayWriter::Put(const std::string& bytes) {
  if (file_)
    std::fwrite(bytes.data(), 1, bytes.size(), file_);
  else
    early_ += bytes;
}
