/*
 * Sits between each device poll and the engine. While a writer is set, every poll is appended to
 * it. While a replay is set, the poll's result is overwritten by the next recorded poll of that
 * device. Playback reads the recording one pass at a time through a single reader, holding one
 * read-ahead poll. EndInputPass throws away whatever the pass has left and moves on. PlayInputFrom
 * must run before playback polls, since it creates the reader.
 */
#include "runtime/input/input_replay.h"

#include <optional>
#include <utility>

namespace {

const char* DeviceName(InputPoll::Device device) {
  switch (device) {
    case InputPoll::Device::kKeys: return "the keyboard";
    case InputPoll::Device::kPointer: return "the pointer";
    case InputPoll::Device::kPad: return "the pad";
    case InputPoll::Device::kTyped: return "typed characters";
  }
  return "?";
}

struct InputReplay {
  ReplayWriter* writer = nullptr;
  const Replay* replay = nullptr;
  std::optional<ReplayReader> reader;
  size_t pass = 0;  // the pass being played
  // The next recorded poll of that pass, read but not yet handed out.
  std::optional<InputPoll> next;
  // Set at the pass's end or the recording's end, so PeekRecorded stops reading until EndInputPass
  // clears it.
  bool passEndReached = false;
  std::string mismatch;
  // The 1-based pass of the first mismatch; 0 while there is none.
  size_t mismatchPass = 0;
  // What each device last got, handed out again when the recording has nothing for it.
  InputPoll lastKeys, lastPointer, lastPad;
};

InputReplay state;

void NoteMismatch(const std::string& what) {
  // Once a mismatch is noted, later calls change neither it nor its pass.
  if (!state.mismatch.empty()) return;
  state.mismatch = what;
  state.mismatchPass = state.pass + 1;
}

// The recorded poll that comes next in this pass, if the pass has one more.
const InputPoll* PeekRecorded() {
  // Check items are skipped. Both a pass end and the recording's end stop the reading, so a poll
  // is never taken from the following pass.
  while (!state.next && !state.passEndReached) {
    switch (state.reader->Next()) {
      case ReplayReader::Item::kPoll: state.next = state.reader->poll(); break;
      case ReplayReader::Item::kCheck: break;
      case ReplayReader::Item::kPassEnd:
      case ReplayReader::Item::kEnd: state.passEndReached = true; break;
    }
  }
  return state.next ? &*state.next : nullptr;
}

// The recorded poll for a poll of `device` now. When the recording holds another device's
// poll here, playback has gone off the recorded road: the device gets the next recorded poll
// of its own in this pass, or its last one again.
std::optional<InputPoll> NextRecorded(InputPoll::Device device) {
  // Past the last recorded pass, the caller keeps handing out its last poll and no mismatch is
  // noted.
  if (state.pass >= state.replay->passCount) return std::nullopt;
  const InputPoll* recorded = PeekRecorded();
  if (!recorded || recorded->device != device)
    NoteMismatch(std::string("the engine polled ") + DeviceName(device) +
                 (recorded ? std::string(" where the recording has ") + DeviceName(recorded->device)
                           : std::string(" more often than the recording")));
  // Polls of other devices are taken and dropped until one for this device turns up. If the pass
  // runs out first, nullopt makes the caller reuse its last poll.
  for (; recorded; recorded = PeekRecorded()) {
    InputPoll taken = std::move(*state.next);
    state.next.reset();
    if (taken.device == device) return taken;
  }
  return std::nullopt;
}

// The returned pointer always points at a filled poll: either the new recorded one or the previous
// one kept.
const InputPoll* Played(InputPoll::Device device, InputPoll& last) {
  if (std::optional<InputPoll> recorded = NextRecorded(device)) last = std::move(*recorded);
  return &last;
}

}  // namespace

void RecordInputTo(ReplayWriter* writer) { state.writer = writer; }

void PlayInputFrom(const Replay* replay) {
  // Resetting the whole state also drops the writer, so recording has to be set again after this
  // call.
  state = InputReplay{};
  state.replay = replay;
  if (replay) state.reader.emplace(*replay);
  state.lastKeys.device = InputPoll::Device::kKeys;
  state.lastPointer.device = InputPoll::Device::kPointer;
  state.lastPad.device = InputPoll::Device::kPad;
}

bool InputPlaybackRunning() { return state.replay != nullptr; }
bool InputRecordingRunning() { return state.writer != nullptr; }

void EndInputPass(bool closeRequested) {
  if (state.writer) state.writer->EndPass(closeRequested);
  if (!state.replay || state.pass >= state.replay->passCount) return;
  // Leftover polls are reported once and then read away, so the next pass starts at its own first
  // poll.
  if (const InputPoll* left = PeekRecorded())
    NoteMismatch(std::string("the recording polls ") + DeviceName(left->device) +
                 " once more in this pass than the engine did");
  while (PeekRecorded()) state.next.reset();
  ++state.pass;
  state.passEndReached = false;
}

bool InputPlaybackFinished() { return state.replay && state.pass >= state.replay->passCount; }

const std::string& InputPlaybackMismatch() { return state.mismatch; }
size_t InputPlaybackMismatchPass() { return state.mismatchPass; }

int PassKeyPoll(KeyPoll& poll) {
  if (state.writer) {
    InputPoll recorded;
    recorded.device = InputPoll::Device::kKeys;
    recorded.keys = poll;
    state.writer->AddPoll(recorded);
  }
  if (state.replay) poll = Played(InputPoll::Device::kKeys, state.lastKeys)->keys;
  // A key poll reports 1 whether or not playback is running.
  return 1;
}

int PassPointerPoll(PointerPoll& poll) {
  if (state.writer) {
    InputPoll recorded;
    recorded.device = InputPoll::Device::kPointer;
    recorded.pointer = poll;
    state.writer->AddPoll(recorded);
  }
  if (state.replay) poll = Played(InputPoll::Device::kPointer, state.lastPointer)->pointer;
  // Under playback this is the recorded ok flag, not the live one.
  return poll.ok;
}

int PassPadPoll(PadPoll& poll) {
  if (state.writer) {
    InputPoll recorded;
    recorded.device = InputPoll::Device::kPad;
    recorded.pad = poll;
    state.writer->AddPoll(recorded);
  }
  if (state.replay) poll = Played(InputPoll::Device::kPad, state.lastPad)->pad;
  return poll.ok;
}

std::string PassTypedCharacters(std::string typed) {
  if (state.writer) {
    InputPoll recorded;
    recorded.device = InputPoll::Device::kTyped;
    recorded.typed = typed;
    state.writer->AddPoll(recorded);
  }
  if (state.replay) {
    const std::optional<InputPoll> recorded = NextRecorded(InputPoll::Device::kTyped);
    // Typed characters have no last value, so a missing recorded poll gives an empty string rather
    // than repeating the last ones.
    return recorded ? recorded->typed : std::string();
  }
  return typed;
}
