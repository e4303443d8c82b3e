#pragma once
// What each key of a type descriptor does to the tile type, as the field table, from which the
// engine's reader and default descriptor are made, says: the field, how the value is read,
// the default, and for designers the values that make sense and what the key does. One place
// for the data reference and other tools to ask.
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
  std::string field;  // the tile type's field; empty for kNotRead
  DescriptorValueKind kind = DescriptorValueKind::kNotRead;
  std::string defaultValue;  // as the default descriptor writes it; empty when not there
  bool inDefaultDescriptor = false;
  bool readIntoField = false;  // the reader knows the key
  std::string range;           // the values that make sense
  std::string words;           // what the key does to the objects of the type
};

// The keys read into fields, in the reader's order, then the default descriptor's keys that
// are read into none.
std::vector<DescriptorKeyFact> DescriptorKeyFacts();
