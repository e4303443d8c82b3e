#pragma once
// What each key of a type descriptor does to the tile type, as the engine's own reader and
// default descriptor say: the field, how the value is read, the default. One place for the
// data reference and other tools to ask.
#include <string>
#include <vector>

enum class DescriptorValueKind {
  kInteger,           // decimal digits up to the first other character
  kRoundedDecimal,    // a decimal number rounded to the nearest integer (halves to even)
  kDecimal,           // a decimal number
  kIntegerAsDecimal,  // an integer, stored as a decimal number (no fractions)
  kByte,              // an integer kept in 8 bits: -128 to 127, larger values wrap
  kText,              // the whole line
  kNotRead,           // in the default descriptor, but read into no field
};

struct DescriptorKeyFact {
  std::string key;
  std::string field;          // the tile type's field; empty for kNotRead
  DescriptorValueKind kind = DescriptorValueKind::kNotRead;
  std::string defaultValue;   // as the default descriptor writes it; empty when not there
  bool inDefaultDescriptor = false;
  bool readIntoField = false;  // the reader knows the key (its field may still be untold)
};

// The keys read into fields, in the reader's order, then the default descriptor's keys that
// are read into none. A key whose field or reading cannot be told has an empty field.
std::vector<DescriptorKeyFact> DescriptorKeyFacts();
