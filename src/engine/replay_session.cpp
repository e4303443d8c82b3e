#include "engine/replay_session.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>

#include "config/window_override.h"
#include "engine/data_fingerprint.h"
#include "engine/main_loop.h"
#include "engine/startup.h"
#include "runtime/base/services.h"
#include "runtime/input/input_replay.h"
#include "runtime/input/actions.h"
#include "runtime/input/keyboard.h"
#include "runtime/process/program_end.h"
#include "runtime/screen/display.h"
#include "sim/media_calls.h"
#include "state/engine_state.h"
#include "state/world_checksum.h"
#include "world/editor_recovery.h"

namespace {

constexpr int kPassesPerCheck = 60;
constexpr int kDiverged = 1;
constexpr int kUnusable = 2;

int exitCode = 0;
void ExitWithCode() { std::exit(exitCode); }

[[noreturn]] void EndWith(int code) {
  exitCode = code;
  ReplaceProcessExit(ExitWithCode);
  EndProgram();
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : ",") + name;
  return joined;
}

std::vector<std::string> SplitNames(const std::string& joined) {
  std::vector<std::string> names;
  std::stringstream in(joined);
  for (std::string name; std::getline(in, name, ',');) names.push_back(name);
  return names;
}

std::optional<long long> Number(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  if (*end != '\0') return std::nullopt;
  return v;
}

ReplayCheck CheckAfter(uint64_t pass) {
  ReplayCheck check;
  check.pass = pass;
  check.values = TakeWorldCheck().values;
  return check;
}

}  // namespace

void StartRecordingEngine(const std::string& path, const std::string& programVersion) {
  // Refused before the window opens, not after a game.
  if (std::FILE* probe = std::fopen(path.c_str(), "ab")) {
    std::fclose(probe);
  } else {
    std::cerr << "orbix: cannot write the replay '" << path << "'\n";
    std::exit(kUnusable);
  }
  const uint32_t seed = ClockSeed();
  SeedRandom(seed);
  // Start-up polls the pointer, and the first pass reads that snapshot: it is recorded too.
  ReplayWriter writer;
  RecordInputTo(&writer);
  PrepareEngine();

  ReplayHeader header = {{"program", programVersion}};
  for (const auto& part : DataFingerprint()) header.push_back(part);
  header.insert(header.end(),
                {{"screen", std::to_string(engine.screenPixelWidth) + "x" +
                                std::to_string(engine.screenPixelHeight)},
                 {"screen mode", engine.windowMode == 1 ? "window" : "full screen"},
                 {"random seed", std::to_string(seed)},
                 {"start level", std::to_string(engine.currentLevel)},
                 {"build mode", std::to_string(engine.buildMode)},
                 {"pad", std::to_string(engine.padAvailable)},
                 {"key layout", KeyLayoutLetters()},
                 {"controls", ControlsRecord(ControlsInForce())},
                 {"checks", JoinNames(TakeWorldCheck().names)}});
  if (!writer.Open(path, header)) {
    RecordInputTo(nullptr);
    std::cerr << "orbix: cannot write the replay '" << path << "'\n";
    EndWith(kUnusable);
  }
  uint64_t passes = 0;
  for (;;) {
    const bool goOn = RunMainLoopPass();
    EndInputPass(DisplayCloseRequested() != 0);
    ++passes;
    if (passes % kPassesPerCheck == 0 || !goOn) writer.AddCheck(CheckAfter(passes));
    if (!goOn) break;
  }
  RecordInputTo(nullptr);
  writer.Close();
  KeepUnsavedEditorWork();
  EndProgram();
}

namespace {

struct ReplaySetup {
  int width = 0, height = 0;
  uint32_t seed = 0;
  int startLevel = 0;
  int pad = 0;
  Controls controls;
};

bool ReadSetup(const Replay& replay, ReplaySetup& setup, std::string& error) {
  const std::string screen = HeaderField(replay.header, "screen");
  const size_t x = screen.find('x');
  const auto w = Number(screen.substr(0, x == std::string::npos ? 0 : x));
  const auto h = Number(x == std::string::npos ? "" : screen.substr(x + 1));
  const auto seed = Number(HeaderField(replay.header, "random seed"));
  const auto level = Number(HeaderField(replay.header, "start level"));
  const auto pad = Number(HeaderField(replay.header, "pad"));
  if (!w || !h || *w <= 0 || *h <= 0 || *w > 16384 || *h > 16384 || !seed || *seed < 0 ||
      *seed > 0xFFFFFFFFll || !level || *level < INT32_MIN || *level > INT32_MAX || !pad) {
    error = "the replay's header lacks the screen, the random seed, the start level or the pad";
    return false;
  }
  // The keys were recorded, not the actions: playback reads them through the recording's
  // bindings. Replays from before bindings could change were played with the classic ones.
  const std::string controls = HeaderField(replay.header, "controls");
  const std::optional<Controls> recorded =
      controls.empty() ? ClassicControls() : ControlsFromRecord(controls);
  if (!recorded) {
    error = "the replay's header has damaged controls";
    return false;
  }
  setup = {static_cast<int>(*w), static_cast<int>(*h), static_cast<uint32_t>(*seed),
           static_cast<int>(*level), *pad != 0 ? 1 : 0, *recorded};
  return true;
}

// Which part of the data set differs from the one the replay was recorded on; empty when
// none does.
std::string DifferingDataParts(const Replay& replay) {
  std::string differing;
  for (const auto& [part, digest] : DataFingerprint())
    if (HeaderField(replay.header, part) != digest)
      differing += (differing.empty() ? "" : ", ") + part;
  return differing;
}

// The fields whose values differ, by the names the replay recorded.
std::vector<std::string> DifferingFields(const std::vector<std::string>& recordedNames,
                                         const ReplayCheck& recorded, const WorldCheck& now) {
  std::vector<std::string> fields;
  for (size_t i = 0; i < recordedNames.size() && i < recorded.values.size(); ++i)
    for (size_t j = 0; j < now.names.size(); ++j)
      if (now.names[j] == recordedNames[i] && now.values[j] != recorded.values[i]) {
        // Plain fields say their values; digests of the object table and the generator
        // would only say two large numbers.
        const bool plain = !now.names[j].starts_with("objects.") && now.names[j] != "random generator";
        fields.push_back(plain ? now.names[j] + " " + std::to_string(static_cast<int64_t>(now.values[j])) +
                                     " (recorded " +
                                     std::to_string(static_cast<int64_t>(recorded.values[i])) + ")"
                               : now.names[j]);
      }
  return fields;
}

// The drawing of the world's objects, skipped when nobody looks: what the world does never
// depends on it.
void DrawNothing(int, int, int, int) {}
void BlendNothing(int, int) {}
void FillNothing(int) {}

struct Divergence {
  uint64_t pass = 0;
  std::string what;
};

}  // namespace

void StartReplayEngine(const std::string& path, bool verify, const std::string& programVersion) {
  static Replay replay;
  std::string error;
  ReplaySetup setup;
  if (!ReadReplayFile(path, replay, error) || !ReadSetup(replay, setup, error)) {
    std::cerr << "orbix: " << error << "\n";
    std::exit(kUnusable);
  }
  if (!replay.tail.empty()) std::cerr << "orbix: the replay is " << replay.tail << "\n";
  if (verify) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  // The world is laid out for the screen's size, so the replay gets the recorded one.
  RunWindowOverride() = {1, setup.width, setup.height};
  SeedRandom(setup.seed);
  PlayInputFrom(&replay);
  PrepareEngine();

  if (const std::string parts = DifferingDataParts(replay); !parts.empty()) {
    std::cerr << "orbix: the replay was recorded on another data set: its " << parts
              << " differ\n";
    EndWith(kUnusable);
  }
  if (engine.screenPixelWidth != setup.width || engine.screenPixelHeight != setup.height) {
    std::cerr << "orbix: the replay was recorded on a screen of " << setup.width << "x"
              << setup.height << ", but this one is " << engine.screenPixelWidth << "x"
              << engine.screenPixelHeight << "\n";
    EndWith(kUnusable);
  }
  engine.padAvailable = setup.pad;
  engine.currentLevel = setup.startLevel;
  UseKeyLayoutLetters(HeaderField(replay.header, "key layout"));
  UseControls(setup.controls);
  if (verify) {
    simMedia.drawQuad = DrawNothing;
    simMedia.setQuadBlend = BlendNothing;
    simMedia.fillBackBuffer = FillNothing;
    PaceFrames(false);
  }

  const std::vector<std::string> recordedNames = SplitNames(HeaderField(replay.header, "checks"));
  size_t nextCheck = 0;
  uint64_t checked = 0;
  std::optional<Divergence> divergence;
  uint64_t passes = 0;
  uint64_t screenChangedAt = 0;
  bool gameEnded = false;
  while (!InputPlaybackFinished()) {
    gameEnded = !RunMainLoopPass();
    EndInputPass(false);
    ++passes;
    while (nextCheck < replay.checks.size() && replay.checks[nextCheck].pass < passes) ++nextCheck;
    if (!divergence && !InputPlaybackMismatch().empty())
      divergence = Divergence{InputPlaybackMismatchPass(), InputPlaybackMismatch()};
    // Alt+Enter while watching lays the world out for another screen: from then on it cannot
    // match the recorded checks, and is not compared any more.
    if (!screenChangedAt &&
        (engine.screenPixelWidth != setup.width || engine.screenPixelHeight != setup.height))
      screenChangedAt = passes;
    if (!divergence && !screenChangedAt && nextCheck < replay.checks.size() &&
        replay.checks[nextCheck].pass == passes) {
      ++checked;
      const auto fields = DifferingFields(recordedNames, replay.checks[nextCheck], TakeWorldCheck());
      if (!fields.empty()) {
        std::string what = "the world differs in ";
        for (size_t i = 0; i < fields.size(); ++i) what += (i ? ", " : "") + fields[i];
        if (passes > kPassesPerCheck)
          what += " (it was the same at pass " + std::to_string(passes - kPassesPerCheck) + ")";
        divergence = Divergence{passes, what};
      }
    }
    if (divergence && verify) break;
    if (gameEnded) break;
    if (!verify && ActionLiveKeyHeld(GameAction::kQuit)) break;
  }
  // Closing the window ends watching a replay as Escape does; it says nothing of the game.
  const bool viewerClosed = !verify && DisplayCloseRequested() != 0;
  if (!divergence && gameEnded && !viewerClosed && !InputPlaybackFinished())
    divergence = Divergence{passes, "the game ended, but the recording goes on to pass " +
                                        std::to_string(replay.passes.size())};
  PlayInputFrom(nullptr);

  if (screenChangedAt)
    std::cerr << "orbix: the screen changed at pass " << screenChangedAt
              << "; the world was not checked after it\n";
  if (divergence) {
    std::cerr << "orbix: the replay diverged at pass " << divergence->pass << ": "
              << divergence->what << "\n";
    const std::string recordedBy = HeaderField(replay.header, "program");
    if (recordedBy != programVersion)
      std::cerr << "orbix: it was recorded by " << recordedBy << "\n";
    EndWith(kDiverged);
  }
  if (verify)
    std::cout << "replay identical: " << passes << " passes, " << checked << " checks\n";
  EndWith(0);
}
