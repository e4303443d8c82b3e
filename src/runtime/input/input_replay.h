#pragma once
// Recording and playing back what the input polls see. Every poll of the keyboard, the
// pointer and the pad (and every collection of typed characters) passes its result through
// here: while recording it is written to the replay, while playing back it is replaced by
// the recorded one, so the engine reads exactly what it read in the recorded game. The live
// devices are still polled during playback, so the live keyboard can end it.
#include <string>

#include "runtime/input/replay_format.h"

// Recording into the writer, which must outlive the recording; nullptr stops it.
void RecordInputTo(ReplayWriter* writer);
// Playing back the replay's passes from the first, which must outlive the playback;
// nullptr stops it.
void PlayInputFrom(const Replay* replay);
bool InputPlaybackRunning();
bool InputRecordingRunning();

// The end of a main-loop pass: recording writes it out; playback moves to the next pass.
void EndInputPass(bool closeRequested);
// Whether every recorded pass has been played.
bool InputPlaybackFinished();
// The first place where the engine asked for other polls than the recording holds (a poll
// of another device, more or fewer polls in a pass), as a sentence; empty while none.
const std::string& InputPlaybackMismatch();
size_t InputPlaybackMismatchPass();

// The hooks of the device polls. Each returns what the poll then reports.
int PassKeyPoll(KeyPoll& poll);
int PassPointerPoll(PointerPoll& poll);
int PassPadPoll(PadPoll& poll);
std::string PassTypedCharacters(std::string typed);
