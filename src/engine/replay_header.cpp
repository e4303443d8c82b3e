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

constexpr const char* kDataFiles = "data files";
// Present when "data files" digests the descriptors' values as key and value pairs.
constexpr const char* kDescriptorPairs = "descriptor digest";
constexpr const char* kPairsDigest = "pairs";
// The parts that replays recorded before the per-file fingerprint name instead.
constexpr const char* kFirstDataParts[] = {"configuration", "tile types", "levels"};

std::string JoinNames(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : ",") + name;
  return joined;
}

std::vector<std::string> SplitNames(const std::string& joined) {
  std::vector<std::string> names;
  std::stringstream in(joined);
  for (std::string name; std::getline(in, name, ',');)
    if (!name.empty()) names.push_back(name);
  return names;
}

std::optional<long long> Number(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  if (*end != '\0' || errno == ERANGE) return std::nullopt;
  return v;
}

std::optional<long long> NumberIn(const std::string& text, long long low, long long high) {
  const auto v = Number(text);
  if (!v || *v < low || *v > high) return std::nullopt;
  return v;
}

}  // namespace

ReplayHeader RecordingHeader(const std::string& programVersion, uint32_t seed,
                             const std::vector<DataFileDigest>& data) {
  return {{"program", programVersion},
          {kDataFiles, FingerprintText(data)},
          {kDescriptorPairs, kPairsDigest},
          {"screen", std::to_string(engine.screenPixelWidth) + "x" +
                         std::to_string(engine.screenPixelHeight)},
          {"screen mode", engine.windowMode == 1 ? "window" : "full screen"},
          {"random seed", std::to_string(seed)},
          {"start level", std::to_string(engine.currentLevel)},
          {"build mode", std::to_string(engine.buildMode)},
          {"pad", std::to_string(engine.padAvailable)},
          {"key layout", KeyLayoutLetters()},
          {"controls", ControlsRecord(ControlsInForce())},
          {"checks", JoinNames(TakeWorldCheck().names)}};
}

bool ReadReplaySetup(const ReplayHeader& header, ReplaySetup& setup, std::string& error) {
  std::vector<std::string> required = {"screen", "random seed", "start level", "pad",
                                       "key layout", "checks"};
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
  const std::string screen = HeaderField(header, "screen");
  const size_t x = screen.find('x');
  if (x == std::string::npos) return damaged("screen");
  const auto w = NumberIn(screen.substr(0, x), 1, 16384);
  const auto h = NumberIn(screen.substr(x + 1), 1, 16384);
  if (!w || !h) return damaged("screen");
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
  const std::optional<Controls> recorded =
      controls.empty() ? ClassicControls() : ControlsFromRecord(controls);
  if (!recorded) return damaged("controls");
  setup.controls = *recorded;
  setup.checkNames = SplitNames(HeaderField(header, "checks"));
  if (setup.checkNames.empty()) return damaged("checks");
  setup.width = static_cast<int>(*w);
  setup.height = static_cast<int>(*h);
  setup.seed = static_cast<uint32_t>(*seed);
  setup.startLevel = static_cast<int>(*level);
  setup.pad = *pad != 0 ? 1 : 0;
  return true;
}

std::string DataSetDifference(const ReplayHeader& header) {
  if (HasHeaderField(header, kDataFiles))
    return FingerprintDifference(HeaderField(header, kDataFiles),
                                 DataFingerprint(HeaderField(header, kDescriptorPairs) == kPairsDigest
                                                     ? DescriptorDigest::kPairs
                                                     : DescriptorDigest::kFourLineRecords));
  std::string differing;
  for (const auto& [part, digest] : ByteFingerprint())
    if (HeaderField(header, part) != digest) differing += (differing.empty() ? "" : ", ") + part;
  return differing.empty() ? "" : "its " + differing + " differ";
}
