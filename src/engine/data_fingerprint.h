#pragma once
// A fingerprint of the data set a game runs on: one digest for each file the engine reads
// (the configuration chain, the type list, the graphics list, the type descriptors, the
// level files), of the values the engine takes from it, so that another line end, the
// ignored lines of a keyed record or a record given twice with the value that wins change
// nothing. A replay plays the same game only on data with the same fingerprint, and a
// refusal names the files that differ.
#include <string>
#include <utility>
#include <vector>

struct DataFileDigest {
  std::string name;     // the path in the data directory, as found on disk
  std::string digest;   // hex text
};

// Every file the engine reads, in a fixed order. Needs the configuration chain read (the
// paths file at least); reads the map settings' graphics list name itself, so that it can
// be taken before start-up generates anything.
//
// Type descriptors are key and value pairs. Replays recorded before their values were
// digested took them as four-line keyed records (whose every other value line was a key):
// those replays are compared with a fingerprint taken that way.
enum class DescriptorDigest { kPairs, kFourLineRecords };
std::vector<DataFileDigest> DataFingerprint(DescriptorDigest descriptors = DescriptorDigest::kPairs);

// The fingerprint as one header value, and what differs between such a value and a
// fingerprint taken now: a phrase naming the files ("_DATA/app.txt differs"), empty when
// nothing does.
std::string FingerprintText(const std::vector<DataFileDigest>& files);
std::string FingerprintDifference(const std::string& recorded,
                                  const std::vector<DataFileDigest>& now);

// The fingerprint of replays recorded before the one above: digests of the bytes of the
// configuration chain, of the tile types and of the levels, as name and hex text.
std::vector<std::pair<std::string, std::string>> ByteFingerprint();
