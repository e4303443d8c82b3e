#pragma once
// The descriptor written for a tile type that has none yet.
#include <span>

class TextFile;

struct DescriptorPair {
  const char* key;
  const char* value;
  // For designers: the values that make sense and what the key does.
  const char* range = "";
  const char* words = "";
};

// Writes the 103 lines (47 key and value pairs, then a 9-line notice) to an open text file.
void WriteDefaultDescriptor(TextFile& file);
// The 47 pairs of that descriptor, in the order they are written.
std::span<const DescriptorPair> DefaultDescriptorPairs();
