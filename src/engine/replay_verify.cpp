#include <optional>

#include "config/window_override.h"
#include "engine/main_loop.h"
#include "engine/replay_header.h"
#include "engine/replay_session.h"
#include "engine/startup.h"
#include "runtime/base/services.h"
#include "runtime/input/actions.h"
#include "runtime/input/input_replay.h"
#include "runtime/input/key_codes.h"
#include "runtime/input/keyboard.h"
#include "runtime/screen/display.h"
#include "sim/media_calls.h"
#include "state/engine_state.h"
#include "state/world_checksum.h"

namespace {

constexpr uint64_t kPassesPerCheck = 60;
constexpr const char* kNoChecks =
    "the replay holds no check of the world, so it cannot show that the game went the same way";

// The drawing of the world's objects, skipped when nobody looks: what the world does never
// depends on it.
void DrawNothing(int, int, int, int) {}
void BlendNothing(int, int) {}
void FillNothing(int) {}

ReplayVerdict Unusable(std::string reason) {
  ReplayVerdict verdict;
  verdict.outcome = ReplayVerdict::Outcome::kUnusable;
  verdict.reason = std::move(reason);
  return verdict;
}

// Why the data set or the screen started here cannot play the replay; empty when they can.
std::string RefusalHere(const Replay& replay, const ReplaySetup& setup) {
  if (const std::string differs = DataSetDifference(replay.header); !differs.empty())
    return "the replay was recorded on another data set: " + differs;
  if (engine.screen.screenPixelWidth != setup.width ||
      engine.screen.screenPixelHeight != setup.height)
    return "the replay was recorded on a screen of " + std::to_string(setup.width) + "x" +
           std::to_string(setup.height) + ", but this one is " +
           std::to_string(engine.screen.screenPixelWidth) + "x" +
           std::to_string(engine.screen.screenPixelHeight);
  return "";
}

// The recorded checks in pass order, read alongside the playback.
class RecordedChecks {
 public:
  explicit RecordedChecks(const Replay& replay) : reader_(replay) { Advance(); }

  // The check recorded after `pass` passes, if there is one.
  const ReplayCheck* At(uint64_t pass) {
    while (next_ && next_->pass < pass) Advance();
    return next_ && next_->pass == pass ? &*next_ : nullptr;
  }

 private:
  void Advance() {
    next_.reset();
    for (;;) {
      const auto item = reader_.Next();
      if (item == ReplayReader::Item::kEnd) return;
      if (item == ReplayReader::Item::kCheck) {
        next_ = reader_.check();
        return;
      }
    }
  }

  ReplayReader reader_;
  std::optional<ReplayCheck> next_;
};

// The fields whose values differ, by the names the replay recorded; `compared` counts the
// fields that this orbix checks too.
std::vector<std::string> DifferingFields(const std::vector<std::string>& recordedNames,
                                         const ReplayCheck& recorded, const WorldCheck& now,
                                         size_t& compared) {
  std::vector<std::string> fields;
  compared = 0;
  for (size_t i = 0; i < recordedNames.size() && i < recorded.values.size(); ++i)
    for (size_t j = 0; j < now.names.size(); ++j) {
      if (now.names[j] != recordedNames[i]) continue;
      ++compared;
      if (now.values[j] == recorded.values[i]) continue;
      // Plain fields say their values; digests of the object table and the generator
      // would only say two large numbers.
      const bool plain = !now.names[j].starts_with("objects.") &&
                         now.names[j] != "random generator";
      fields.push_back(
          plain ? now.names[j] + " " + std::to_string(static_cast<int64_t>(now.values[j])) +
                      " (recorded " + std::to_string(static_cast<int64_t>(recorded.values[i])) + ")"
                : now.names[j]);
    }
  return fields;
}

void Diverge(ReplayVerdict& verdict, uint64_t pass, std::string what) {
  if (verdict.outcome == ReplayVerdict::Outcome::kDiverged) return;
  verdict.outcome = ReplayVerdict::Outcome::kDiverged;
  verdict.pass = pass;
  verdict.reason = std::move(what);
}

// The passes of the replay through the main loop, from the engine as start-up left it.
void PlayPasses(const Replay& replay, const ReplaySetup& setup, ReplayViewing viewing,
                ReplayVerdict& verdict) {
  const bool headless = viewing == ReplayViewing::kHeadless;
  RecordedChecks checks(replay);
  uint64_t passes = 0;
  bool gameEnded = false;
  while (!InputPlaybackFinished()) {
    gameEnded = !RunMainLoopPass();
    EndInputPass(false);
    ++passes;
    if (!InputPlaybackMismatch().empty())
      Diverge(verdict, InputPlaybackMismatchPass(), InputPlaybackMismatch());
    // Alt+Enter while watching lays the world out for another screen: from then on it cannot
    // match the recorded checks, and is not compared any more.
    if (!verdict.screenChangedAt && (engine.screen.screenPixelWidth != setup.width ||
                                     engine.screen.screenPixelHeight != setup.height))
      verdict.screenChangedAt = passes;
    const ReplayCheck* check = checks.At(passes);
    if (check && verdict.outcome != ReplayVerdict::Outcome::kDiverged && !verdict.screenChangedAt) {
      size_t compared = 0;
      const auto fields = DifferingFields(setup.checkNames, *check, TakeWorldCheck(), compared);
      if (compared > 0) ++verdict.checks;
      if (!fields.empty()) {
        std::string what = "the world differs in ";
        for (size_t i = 0; i < fields.size(); ++i) what += (i ? ", " : "") + fields[i];
        if (passes > kPassesPerCheck)
          what += " (it was the same at pass " + std::to_string(passes - kPassesPerCheck) + ")";
        Diverge(verdict, passes, what);
      }
    }
    if (verdict.outcome == ReplayVerdict::Outcome::kDiverged && headless) break;
    if (gameEnded) break;
    if (!headless && ActionLiveKeyHeld(GameAction::kQuit)) break;
  }
  verdict.passes = passes;
  // Closing the window ends watching a replay as Escape does; it says nothing of the game.
  const bool viewerClosed = !headless && DisplayCloseRequested() != 0;
  if (gameEnded && !viewerClosed && !InputPlaybackFinished())
    Diverge(
        verdict, passes,
        "the game ended, but the recording goes on to pass " + std::to_string(replay.passCount));
}

}  // namespace

ReplayVerdict VerifyReplay(const Replay& replay, ReplayViewing viewing) {
  ReplaySetup setup;
  std::string error;
  if (!ReadReplaySetup(replay.header, setup, error)) return Unusable(error);
  if (replay.checkCount == 0 && viewing == ReplayViewing::kHeadless) return Unusable(kNoChecks);

  // The world is laid out for the screen's size, so the replay gets the recorded one.
  RunWindowOverride() = {1, setup.width, setup.height};
  SeedRandom(setup.seed);
  PlayInputFrom(&replay);
  std::string refusal;
  const bool started = PrepareEngineIfAccepted([&] {
    refusal = RefusalHere(replay, setup);
    return refusal.empty();
  });
  if (!started) {
    PlayInputFrom(nullptr);
    ReplayVerdict verdict = Unusable(refusal);
    verdict.engineStarted = true;
    return verdict;
  }
  engine.input.padAvailable = setup.pad;
  engine.flow.currentLevel = setup.startLevel;
  UseKeyLayoutLetters(setup.keyLayout);
  UseControls(setup.controls);
  const SimMediaCalls media = simMedia;
  if (viewing == ReplayViewing::kHeadless) {
    simMedia.drawQuad = DrawNothing;
    simMedia.setQuadBlend = BlendNothing;
    simMedia.fillBackBuffer = FillNothing;
    PaceFrames(false);
  }

  ReplayVerdict verdict;
  verdict.engineStarted = true;
  verdict.outcome = ReplayVerdict::Outcome::kIdentical;
  PlayPasses(replay, setup, viewing, verdict);
  PlayInputFrom(nullptr);
  simMedia = media;
  if (viewing == ReplayViewing::kHeadless) PaceFrames(true);

  // "Identical" needs at least one recorded state of the world to have been compared (a
  // viewer who leaves early has not asked for that).
  const bool playedThrough = viewing == ReplayViewing::kHeadless ||
                             verdict.passes >= replay.passCount;
  if (verdict.outcome == ReplayVerdict::Outcome::kIdentical && verdict.checks == 0 &&
      !verdict.screenChangedAt && playedThrough) {
    verdict.outcome = ReplayVerdict::Outcome::kUnusable;
    verdict.reason = replay.checkCount == 0
                         ? kNoChecks
                         : "none of the replay's " + std::to_string(replay.checkCount) +
                               " checks could be compared: this orbix checks none of the fields "
                               "they hold";
  }
  return verdict;
}
