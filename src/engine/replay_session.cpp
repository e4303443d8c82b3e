#include "engine/replay_session.h"

#include <cstdlib>
#include <iostream>

#include "engine/loop_host.h"
#include "engine/main_loop.h"
#include "engine/replay_header.h"
#include "engine/screen_open.h"
#include "engine/startup.h"
#include "runtime/base/background_writes.h"
#include "runtime/base/services.h"
#include "runtime/input/input_replay.h"
#include "runtime/platform/end_signals.h"
#include "runtime/process/program_end.h"
#include "runtime/screen/display.h"
#include "state/world_checksum.h"

namespace {

constexpr int kPassesPerCheck = 60;
constexpr int kRecordingBroken = 1;
constexpr int kDiverged = 1;
constexpr int kUnusable = 2;

int exitCode = 0;
void ExitWithCode() { std::exit(exitCode); }

[[noreturn]] void EndWith(int code) {
  exitCode = code;
  ReplaceProcessExit(ExitWithCode);
  EndProgram();
}

ReplayCheck CheckAfter(uint64_t pass) {
  ReplayCheck check;
  check.pass = pass;
  check.values = TakeWorldCheck().values;
  return check;
}

// One line, once, when the file stops taking the recording.
void ReportBrokenRecording(const ReplayWriter& writer, const std::string& path, bool& reported) {
  if (!writer.Failed() || reported) return;
  reported = true;
  std::cerr << "orbix: recording to '" << path << "' stopped after pass " << writer.passesWritten()
            << ": " << writer.error() << "; the game goes on unrecorded\n";
}

// The recording under way: the host may run its passes after StartRecordingEngine's stack
// is gone.
struct Recording {
  ReplayWriter writer;
  std::string path;
  bool reported = false;
};

Recording& TheRecording() {
  static Recording recording;
  return recording;
}

bool RecordingPass() {
  Recording& recording = TheRecording();
  const bool goOn = RecordPass(recording.writer);
  ReportBrokenRecording(recording.writer, recording.path, recording.reported);
  return goOn;
}

// The host remembers the window's place and ends the program after this.
void FinishRecording() {
  Recording& recording = TheRecording();
  RecordInputTo(nullptr);
  recording.writer.Close();
  ReportBrokenRecording(recording.writer, recording.path, recording.reported);
  // As any game ends: the settings changed in an overlay left open and the editor's unsaved
  // work are kept.
  EndMainLoop();
  exitCode = recording.writer.Failed() ? kRecordingBroken : 0;
  ReplaceProcessExit(ExitWithCode);
}

}  // namespace

void BeginRecording(ReplayWriter& writer, uint32_t seed, const ProgramIdentity& program) {
  SeedRandom(seed);
  // Start-up polls the pointer, and the first pass reads that snapshot: it is recorded too.
  RecordInputTo(&writer);
  PrepareEngine();
  // The data set as start-up leaves it, with the tile lists and descriptors it generates when
  // they are missing: a replay played where it was recorded finds them there.
  writer.Begin(RecordingHeader(program, seed, DataFingerprint()));
}

bool RecordPass(ReplayWriter& writer) {
  const bool goOn = RunMainLoopPass();
  EndInputPass(DisplayCloseRequested() != 0);
  if (writer.passes() % kPassesPerCheck == 0 || !goOn) writer.AddCheck(CheckAfter(writer.passes()));
  return goOn;
}

void StartRecordingEngine(const std::string& path, const ProgramIdentity& program) {
  // Refused before the window opens, not after a game.
  Recording& recording = TheRecording();
  recording.path = path;
  if (!recording.writer.Create(path)) {
    std::cerr << "orbix: cannot write the replay '" << path << "': " << recording.writer.error()
              << "\n";
    std::exit(kUnusable);
  }
  // A disk that stalls holds up neither the game nor its end.
  recording.writer.FeedBesideTheGame();
  // A pipe whose reader went away (a compressor that ended) is a write that failed, reported
  // as such, not a reason to end the game.
  IgnoreBrokenPipes();
  PrepareLoopHost();
  // The player's settings and the credits are written beside the frames, as in any game;
  // the editor's saves and keepings, whose outcomes the game acts on, stay in step with the
  // passes (background_writes.h).
  StartBackgroundWriter();
  KeepWritesInStep(true);
  BeginRecording(recording.writer, ClockSeed(), program);
  DrivePasses(RecordingPass, FinishRecording);
}

void StartReplayEngine(const std::string& path, bool verify, const ProgramIdentity& program) {
  static Replay replay;
  std::string error;
  if (!ReadReplayFile(path, replay, error)) {
    std::cerr << "orbix: " << error << "\n";
    std::exit(kUnusable);
  }
  if (!replay.tail.empty()) std::cerr << "orbix: the replay is " << replay.tail << "\n";
  PrepareLoopHost();
  const ReplayVerdict verdict = VerifyReplay(
      replay, verify ? ReplayViewing::kHeadless : ReplayViewing::kOnScreen);

  if (verdict.screenChangedAt)
    std::cerr << "orbix: the screen changed at pass " << verdict.screenChangedAt
              << "; the world was not checked after it\n";
  int code = 0;
  switch (verdict.outcome) {
    case ReplayVerdict::Outcome::kUnusable:
      std::cerr << "orbix: " << verdict.reason << "\n";
      if (!verdict.engineStarted) std::exit(kUnusable);
      code = kUnusable;
      break;
    case ReplayVerdict::Outcome::kDiverged: {
      std::cerr << "orbix: the replay diverged at pass " << verdict.pass << ": " << verdict.reason
                << "\n";
      if (const std::string origin = ReplayOrigin(replay.header, program); !origin.empty())
        std::cerr << "orbix: " << origin << "\n";
      code = kDiverged;
      break;
    }
    case ReplayVerdict::Outcome::kIdentical:
      if (verify)
        std::cout << "replay identical: " << verdict.passes << " passes, " << verdict.checks
                  << " checks\n";
      break;
  }
  EndWith(code);
}
