/*
 * Builds the key reference from the object field table. Macros expand the table into kFieldKeys,
 * with one entry per field whose read column is not none. Each entry's value kind is picked by
 * pasting the read column and the field's width into a macro name. DescriptorKeyFacts lists those
 * entries first, then adds each default-descriptor pair whose key no entry has, marked kNotRead.
 */
#include "world/descriptor_facts.h"

#include "state/object_fields.h"
#include "world/default_descriptor.h"

namespace {

// How a value is read follows from the read column and the field's width in the tile type, as
// the reader's conversions do; a pairing without a name here does not compile.
#define ORBIX_VALUE_KIND_integer_i32 DescriptorValueKind::kInteger
#define ORBIX_VALUE_KIND_integer_byte DescriptorValueKind::kByte
#define ORBIX_VALUE_KIND_integer_f32 DescriptorValueKind::kIntegerAsDecimal
#define ORBIX_VALUE_KIND_decimal_i32 DescriptorValueKind::kRoundedDecimal
#define ORBIX_VALUE_KIND_decimal_f32 DescriptorValueKind::kDecimal
#define ORBIX_VALUE_KIND_line_text DescriptorValueKind::kText

struct FieldKey {
  const char* key;
  const char* field;
  DescriptorValueKind kind;
  const char* defaultValue;
  bool inDefaultDescriptor;
  const char* range;
  const char* words;
};

// A default-pair place of 0 means the default descriptor does not write the key, so pair != 0
// becomes the flag.
#define ORBIX_FIELD_KEY(field, type, read, key, pair, value, range, words) \
  {key, #field, ORBIX_VALUE_KIND_##read##_##type, value, pair != 0, range, words},
#define ORBIX_FIELD_KEY_integer ORBIX_FIELD_KEY
#define ORBIX_FIELD_KEY_decimal ORBIX_FIELD_KEY
#define ORBIX_FIELD_KEY_line ORBIX_FIELD_KEY
// Rows whose read column is none expand to nothing, so fields without a key never enter
// kFieldKeys.
#define ORBIX_FIELD_KEY_none(...)
#define ORBIX_FIELD_KEY_ROW(field, object, type, tmpl, read, key, pair, value, copy, reset, \
                            replay, shown, range, words)                                    \
  ORBIX_FIELD_KEY_##read(field, type, read, key, pair, value, range, words)

// In the table's order, which is the reader's.
constexpr FieldKey kFieldKeys[] = {ORBIX_OBJECT_FIELDS(ORBIX_FIELD_KEY_ROW)};

#undef ORBIX_FIELD_KEY_ROW
#undef ORBIX_FIELD_KEY_none
#undef ORBIX_FIELD_KEY_line
#undef ORBIX_FIELD_KEY_decimal
#undef ORBIX_FIELD_KEY_integer
#undef ORBIX_FIELD_KEY
#undef ORBIX_VALUE_KIND_line_text
#undef ORBIX_VALUE_KIND_decimal_f32
#undef ORBIX_VALUE_KIND_decimal_i32
#undef ORBIX_VALUE_KIND_integer_f32
#undef ORBIX_VALUE_KIND_integer_byte
#undef ORBIX_VALUE_KIND_integer_i32

}  // namespace

std::vector<DescriptorKeyFact> DescriptorKeyFacts() {
  std::vector<DescriptorKeyFact> facts;
  for (const FieldKey& k : kFieldKeys)
    facts.push_back(
        {k.key, k.field, k.kind, k.defaultValue, k.inDefaultDescriptor, true, k.range, k.words});
  for (const DescriptorPair& pair : DefaultDescriptorPairs()) {
    bool isRead = false;
    // This compares the text of the keys, not the pointers, because the two tables' pointers to
    // equal words need not be the same. Each pair is checked against every field key.
    for (const FieldKey& k : kFieldKeys) isRead = isRead || std::string(k.key) == pair.key;
    if (isRead) continue;
    // These keys have an empty field name, are in the default descriptor, and are not read into a
    // field.
    facts.push_back({pair.key, "", DescriptorValueKind::kNotRead, pair.value, true, false,
                     pair.range, pair.words});
  }
  return facts;
}
