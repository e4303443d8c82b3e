#pragma once
// A fingerprint of the data set a game runs on: one digest for each file the engine reads
// (the configuration chain, the type list, the graphics list, the type descriptors, the
// level files), of the values the engine takes from it, so that another line end, the
// ignored lines of a keyed record or a record given twice with the value that wins change
// nothing. A replay plays the same game only on data with the same fingerprint, and a
// refusal names the files that differ.
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct DataFileDigest {
  std::string name;    // the path in the data directory, as found on disk
  std::string digest;  // hex text
  // For a configuration file, the keys whose values count, named when it differs.
  std::vector<std::string> counted;
};

// Every file the engine reads, in a fixed order. Needs the configuration chain read (the
// paths file at least); reads the map settings' graphics list name itself, so that it can
// be taken before start-up generates anything.
//
// Type descriptors are key and value pairs. Replays recorded before their values were
// digested took them as four-line keyed records (whose every other value line was a key):
// those replays are compared with a fingerprint taken that way.
enum class DescriptorDigest { kPairs, kFourLineRecords };

// The configuration chain's values that count: those of the settings the program reads,
// less the ones that only change how the game is shown (the window mode, its size and
// place), so that a player who follows the data set's advice to play in a window keeps
// their recordings. Replays recorded before took every key of every record; for them the
// window mode, the one value such advice changes, can be taken as `windowMode` (empty: no
// such record) instead of what the file says.
struct SettingsDigest {
  bool everyKey = false;
  std::optional<std::string> windowMode;
};

std::vector<DataFileDigest> DataFingerprint(DescriptorDigest descriptors = DescriptorDigest::kPairs,
                                            const SettingsDigest& settings = {});

// The fingerprint as one header value, and what differs between such a value and a
// fingerprint taken now: a phrase naming the files ("_DATA/app.txt differs", with the keys
// that count for a configuration file), empty when nothing does.
std::string FingerprintText(const std::vector<DataFileDigest>& files);
std::string FingerprintDifference(const std::string& recorded,
                                  const std::vector<DataFileDigest>& now);

// The fingerprint of replays recorded before the one above: digests of the bytes of the
// configuration chain, of the tile types and of the levels, as name and hex text; with
// `windowMode`, the value line of the application settings' WINDOWMODE record as that.
std::vector<std::pair<std::string, std::string>> ByteFingerprint(
    const std::optional<std::string>& windowMode = std::nullopt);
