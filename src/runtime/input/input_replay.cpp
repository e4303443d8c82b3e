#include "runtime/input/input_replay.h"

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
  size_t pass = 0;        // the pass being played
  size_t poll = 0;        // the next poll of that pass
  std::string mismatch;
  size_t mismatchPass = 0;
  // What each device last got, handed out again when the recording has nothing for it.
  InputPoll lastKeys, lastPointer, lastPad;
};

InputReplay state;

void NoteMismatch(const std::string& what) {
  if (!state.mismatch.empty()) return;
  state.mismatch = what;
  state.mismatchPass = state.pass + 1;
}

// The recorded poll for a poll of `device` now. When the recording holds another device's
// poll here, playback has gone off the recorded road: the device gets the next recorded poll
// of its own in this pass, or its last one again.
const InputPoll* NextRecorded(InputPoll::Device device) {
  if (state.pass >= state.replay->passes.size()) return nullptr;
  const auto& polls = state.replay->passes[state.pass].polls;
  if (state.poll < polls.size() && polls[state.poll].device == device) return &polls[state.poll++];
  NoteMismatch(std::string("the engine polled ") + DeviceName(device) +
               (state.poll < polls.size()
                    ? std::string(" where the recording has ") + DeviceName(polls[state.poll].device)
                    : std::string(" more often than the recording")));
  for (size_t i = state.poll; i < polls.size(); ++i)
    if (polls[i].device == device) {
      state.poll = i + 1;
      return &polls[i];
    }
  return nullptr;
}

const InputPoll* Played(InputPoll::Device device, InputPoll& last) {
  const InputPoll* recorded = NextRecorded(device);
  if (recorded) last = *recorded;
  return &last;
}

}  // namespace

void RecordInputTo(ReplayWriter* writer) { state.writer = writer; }

void PlayInputFrom(const Replay* replay) {
  state = InputReplay{};
  state.replay = replay;
  state.lastKeys.device = InputPoll::Device::kKeys;
  state.lastPointer.device = InputPoll::Device::kPointer;
  state.lastPad.device = InputPoll::Device::kPad;
}

bool InputPlaybackRunning() { return state.replay != nullptr; }
bool InputRecordingRunning() { return state.writer != nullptr; }

void EndInputPass(bool closeRequested) {
  if (state.writer) state.writer->EndPass(closeRequested);
  if (!state.replay || state.pass >= state.replay->passes.size()) return;
  const auto& polls = state.replay->passes[state.pass].polls;
  if (state.poll < polls.size())
    NoteMismatch(std::string("the recording polls ") + DeviceName(polls[state.poll].device) +
                 " once more in this pass than the engine did");
  ++state.pass;
  state.poll = 0;
}

bool InputPlaybackFinished() {
  return state.replay && state.pass >= state.replay->passes.size();
}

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
    const InputPoll* recorded = NextRecorded(InputPoll::Device::kTyped);
    return recorded ? recorded->typed : std::string();
  }
  return typed;
}
