/*
 * Writes the header fields a recording starts with, reads them back into a ReplaySetup for
 * playback, and compares the recorded program and data set with the running ones. RecordingHeader
 * also writes two marker fields, "descriptor digest" and "settings digest", whose values tell
 * DataSetDifference how the recorded fingerprint was computed. Replays with no "data files" field
 * are older; they are compared part by part through byte digests. ReadReplaySetup stops at the
 * first missing or damaged field, and it may already have filled some of setup when it fails.
 */
#include "engine/replay_header.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <sstream>

#include "runtime/input/keyboard.h"
#include "state/engine_state.h"
#include "state/world_checksum.h"

namespace {

// Holds the per-file fingerprint. When the field is absent, the replay is of the older kind that
// names its parts in kFirstDataParts.
constexpr const char* kDataFiles = "data files";
// Present when "data files" digests the descriptors' values as key and value pairs.
constexpr const char* kDescriptorPairs = "descriptor digest";
// The only value read as key and value pairs; any other value, or a missing field, means four-line
// records.
constexpr const char* kPairsDigest = "pairs";
// Present when "data files" digests only the settings that change the game.
constexpr const char* kSettingsDigest = "settings digest";
// When the settings digest field holds this value, the fingerprint is compared as it is, with no
// window modes tried.
constexpr const char* kPlayedSettings = "played";
// The window modes a data set's file may have held when a replay recorded before
// "settings digest" was made: empty for none.
constexpr const char* kWindowModesTried[] = {"0", "1", "2", ""};
// ReplayOrigin treats a missing build field (an older replay) differently from an empty one (a
// build that did not know itself).
constexpr const char* kBuild = "build";
// The parts that replays recorded before the per-file fingerprint name instead.
constexpr const char* kFirstDataParts[] = {"configuration", "tile types", "levels"};

// For example, {"a", "b"} becomes "a,b", and an empty list becomes "".
std::string JoinNames(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : ",") + name;
  return joined;
}

// Empty pieces are dropped, so "a,,b," gives {"a", "b"} and "" gives nothing, which
// ReadReplaySetup treats as a damaged "checks" field.
std::vector<std::string> SplitNames(const std::string& joined) {
  std::vector<std::string> names;
  std::stringstream in(joined);
  for (std::string name; std::getline(in, name, ',');)
    if (!name.empty()) names.push_back(name);
  return names;
}

// The whole text must be a base-10 number. "12x" fails on the end check, and a value beyond long
// long fails through ERANGE. errno is cleared first so that an earlier error is not read as this
// one.
std::optional<long long> Number(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  if (*end != '\0' || errno == ERANGE) return std::nullopt;
  return v;
}

// Both bounds are inclusive.
std::optional<long long> NumberIn(const std::string& text, long long low, long long high) {
  const auto v = Number(text);
  if (!v || *v < low || *v > high) return std::nullopt;
  return v;
}

}  // namespace

// The check names come from a fresh world check, so playback knows which field each recorded check
// value belongs to. The screen mode is "window" only when windowMode is 1.
ReplayHeader RecordingHeader(const ProgramIdentity& program, uint32_t seed,
                             const std::vector<DataFileDigest>& data) {
  return {{"program", program.version},
          {kBuild, program.build},
          {kDataFiles, FingerprintText(data)},
          {kDescriptorPairs, kPairsDigest},
          {kSettingsDigest, kPlayedSettings},
          {"screen", std::to_string(engine.screen.screenPixelWidth) + "x" +
                         std::to_string(engine.screen.screenPixelHeight)},
          {"screen mode", engine.config.windowMode == 1 ? "window" : "full screen"},
          {"random seed", std::to_string(seed)},
          {"start level", std::to_string(engine.flow.currentLevel)},
          {"build mode", std::to_string(engine.config.buildMode)},
          {"pad", std::to_string(engine.input.padAvailable)},
          {"key layout", KeyLayoutLetters()},
          {"controls", ControlsRecord(ControlsInForce())},
          {"checks", JoinNames(TakeWorldCheck().names)}};
}

bool ReadReplaySetup(const ReplayHeader& header, ReplaySetup& setup, std::string& error) {
  // "controls" is left out because a missing value means the classic bindings.
  std::vector<std::string> required = {"screen", "random seed", "start level",
                                       "pad",    "key layout",  "checks"};
  // Older replays name the three parts' digests instead of the per-file fingerprint.
  if (!HasHeaderField(header, kDataFiles))
    required.insert(required.end(), std::begin(kFirstDataParts), std::end(kFirstDataParts));
  for (const std::string& name : required)
    if (!HasHeaderField(header, name)) {
      error = "the replay's header has no '" + name + "' field";
      return false;
    }
  auto damaged = [&error](const char* name) {
    error = std::string("the replay's header has a damaged '") + name + "' field";
    return false;
  };
  // The text is "WxH": "1280x720" gives 1280 and 720, each of which must be within 1 to 16384;
  // "1280" with no 'x' is damaged.
  const std::string screen = HeaderField(header, "screen");
  const size_t x = screen.find('x');
  if (x == std::string::npos) return damaged("screen");
  const auto w = NumberIn(screen.substr(0, x), 1, 16384);
  const auto h = NumberIn(screen.substr(x + 1), 1, 16384);
  if (!w || !h) return damaged("screen");
  // The range is that of uint32_t, which the seed is cast to below.
  const auto seed = NumberIn(HeaderField(header, "random seed"), 0, 0xFFFFFFFFll);
  if (!seed) return damaged("random seed");
  const auto level = NumberIn(HeaderField(header, "start level"), INT32_MIN, INT32_MAX);
  if (!level) return damaged("start level");
  const auto pad = Number(HeaderField(header, "pad"));
  if (!pad) return damaged("pad");
  setup.keyLayout = HeaderField(header, "key layout");
  if (setup.keyLayout.size() != 26) return damaged("key layout");
  // Replays from before bindings could change were played with the classic ones.
  const std::string controls = HeaderField(header, "controls");
  const std::optional<Controls> recorded = controls.empty() ? ClassicControls()
                                                            : ControlsFromRecord(controls);
  if (!recorded) return damaged("controls");
  setup.controls = *recorded;
  setup.checkNames = SplitNames(HeaderField(header, "checks"));
  if (setup.checkNames.empty()) return damaged("checks");
  // These values are written only after every check has passed.
  setup.width = static_cast<int>(*w);
  setup.height = static_cast<int>(*h);
  setup.seed = static_cast<uint32_t>(*seed);
  setup.startLevel = static_cast<int>(*level);
  setup.pad = *pad != 0 ? 1 : 0;
  return true;
}

// For example, version "1.2" build "abc" against here "1.2" build "def" gives "it was recorded by
// orbix 1.2 (build abc); this is orbix 1.2 (build def)". With the same version, an empty build
// here or in the header gives "".
std::string ReplayOrigin(const ReplayHeader& header, const ProgramIdentity& here) {
  const std::string version = HeaderField(header, "program");
  const bool namesBuild = HasHeaderField(header, kBuild) && !HeaderField(header, kBuild).empty();
  const std::string build = HeaderField(header, kBuild);
  auto named = [](const std::string& v, const std::string& b) {
    return "orbix " + v + (b.empty() ? "" : " (build " + b + ")");
  };
  const std::string thisOne = "this is " + named(here.version, here.build);
  if (version != here.version)
    return "it was recorded by " + named(version, build) + "; " + thisOne;
  // When this program's build is unknown, the builds cannot be told apart.
  if (here.build.empty()) return "";
  if (!HasHeaderField(header, kBuild))
    return "it was recorded by an earlier build of orbix " + version +
           ", made before replays named their build; " + thisOne;
  if (namesBuild && build != here.build)
    return "it was recorded by " + named(version, build) + "; " + thisOne;
  return "";
}

// Three ways, chosen by the header's fields: a direct fingerprint comparison, a comparison with
// window modes tried, or the oldest replays' per-part bytes.
std::string DataSetDifference(const ReplayHeader& header) {
  if (HasHeaderField(header, kDataFiles)) {
    const std::string recorded = HeaderField(header, kDataFiles);
    const DescriptorDigest descriptors = HeaderField(header, kDescriptorPairs) == kPairsDigest
                                             ? DescriptorDigest::kPairs
                                             : DescriptorDigest::kFourLineRecords;
    if (HeaderField(header, kSettingsDigest) == kPlayedSettings)
      return FingerprintDifference(recorded, DataFingerprint(descriptors));
    // Recorded when every key counted: the window mode, which the data set's own advice
    // has players change, is tried at each of its values before the replay is refused.
    const std::string difference = FingerprintDifference(
        recorded, DataFingerprint(descriptors, {.everyKey = true, .windowMode = std::nullopt}));
    if (difference.empty()) return "";
    for (const char* mode : kWindowModesTried)
      if (FingerprintDifference(recorded, DataFingerprint(descriptors, {true, mode})).empty())
        return "";
    return difference;
  }
  // Collects the names of the differing parts, for example "configuration, levels".
  std::string differing;
  for (const auto& [part, digest] : ByteFingerprint())
    if (HeaderField(header, part) != digest) differing += (differing.empty() ? "" : ", ") + part;
  // When only the configuration differs, its recorded digest is compared with the first digest
  // ByteFingerprint gives for each non-empty mode.
  if (differing == kFirstDataParts[0])
    for (const char* mode : kWindowModesTried) {
      if (*mode == '\0') continue;  // the bytes of a record taken out cannot be known
      if (HeaderField(header, kFirstDataParts[0]) == ByteFingerprint(mode).front().second)
        return "";
    }
  // For example, "its configuration, levels differ".
  return differing.empty() ? "" : "its " + differing + " differ";
}
