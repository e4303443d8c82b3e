#include "interchange/descriptor_types.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <string_view>
#include <variant>

#include "state/object_model.h"
#include "world/tile_catalogue.h"
#include "world/value_names.h"

using nlohmann::json;

namespace {

struct EnumCase {
  int value;
  std::string label;
};

// A short list of named values, which Tiled offers as a choice.
struct EnumType {
  const char* name;
  std::vector<EnumCase> cases;
};

const EnumType kWrap = {"horizontal wrap",
                        {{0, "0: no wrap"},
                         {1, "1: leaves on the left, comes back on the right"},
                         {-1, "-1: leaves on the right, comes back on the left"}}};

// The roles the game rules give ids, the weapons and the movement modes, by number, as
// "number: name"; a number not listed stays a plain integer in Tiled.
EnumType NamedValuesType(const char* name, std::span<const NamedValue> values) {
  EnumType type{name, {}};
  for (const NamedValue& v : values)
    type.cases.push_back({v.value, std::to_string(v.value) + ": " + v.name});
  std::stable_sort(type.cases.begin(), type.cases.end(),
                   [](const EnumCase& a, const EnumCase& b) { return a.value < b.value; });
  return type;
}

const EnumType kOutcome = NamedValuesType("collision outcome", CollisionOutcomeValues());
const EnumType kBehaviour = NamedValuesType("behaviour", BehaviourValues());
const EnumType kWeapon = NamedValuesType("weapon", WeaponValues());
const EnumType kMovement = NamedValuesType("movement mode", MovementModeValues());

// A field's value as the engine holds it after reading the descriptor.
using Held = std::variant<int64_t, float, std::string>;
Held HeldValue(int value) { return int64_t{value}; }
Held HeldValue(int8_t value) { return int64_t{value}; }
Held HeldValue(float value) { return value; }
Held HeldValue(const std::string& value) { return value; }

struct DescriptorField {
  const char* key;
  int place;  // among the default descriptor's pairs
  const char* defaultValue;
  const EnumType* named;  // the list of named values it takes, or nullptr
  bool isSwitch;          // only zero or not zero matters
  bool decimal;           // read as a decimal number (a float field keeps the fraction)
  Held (*held)(const TileType&);
};

// The table's shown column: a name with no entry here does not compile, nor does a key
// without a way to be shown.
#define ORBIX_SHOWN_plain nullptr, false
#define ORBIX_SHOWN_switch nullptr, true
#define ORBIX_SHOWN_outcome &kOutcome, false
#define ORBIX_SHOWN_wrap &kWrap, false
#define ORBIX_SHOWN_behaviour &kBehaviour, false
#define ORBIX_SHOWN_weapon &kWeapon, false
#define ORBIX_SHOWN_movement &kMovement, false

#define ORBIX_TILED_FIELD(field, read, key, pair, value, shown) \
  {key,                                                         \
   pair,                                                        \
   value,                                                       \
   ORBIX_SHOWN_##shown,                                         \
   std::string_view(#read) == "decimal",                        \
   [](const TileType& t) { return HeldValue(t.field); }},
#define ORBIX_TILED_FIELD_integer ORBIX_TILED_FIELD
#define ORBIX_TILED_FIELD_decimal ORBIX_TILED_FIELD
#define ORBIX_TILED_FIELD_line ORBIX_TILED_FIELD
#define ORBIX_TILED_FIELD_none(...)
#define ORBIX_TILED_FIELD_ROW(field, object, type, tmpl, read, key, pair, value, copy, reset, \
                              replay, shown, ...)                                             \
  ORBIX_TILED_FIELD_##read(field, read, key, pair, value, shown)

const DescriptorField kTableFields[] = {ORBIX_OBJECT_FIELDS(ORBIX_TILED_FIELD_ROW)};

#undef ORBIX_TILED_FIELD_ROW
#undef ORBIX_TILED_FIELD_none
#undef ORBIX_TILED_FIELD_line
#undef ORBIX_TILED_FIELD_decimal
#undef ORBIX_TILED_FIELD_integer
#undef ORBIX_TILED_FIELD
#undef ORBIX_SHOWN_movement
#undef ORBIX_SHOWN_weapon
#undef ORBIX_SHOWN_behaviour
#undef ORBIX_SHOWN_wrap
#undef ORBIX_SHOWN_outcome
#undef ORBIX_SHOWN_switch
#undef ORBIX_SHOWN_plain

// Every key read into a field, in the order of the default descriptor.
const std::vector<DescriptorField>& Fields() {
  static const std::vector<DescriptorField> fields = [] {
    std::vector<DescriptorField> ordered(std::begin(kTableFields), std::end(kTableFields));
    std::sort(ordered.begin(), ordered.end(),
              [](const DescriptorField& a, const DescriptorField& b) { return a.place < b.place; });
    return ordered;
  }();
  return fields;
}

// The lists the fields name, in the order of their first field.
std::vector<const EnumType*> Enums() {
  std::vector<const EnumType*> enums;
  for (const DescriptorField& field : Fields())
    if (field.named && std::find(enums.begin(), enums.end(), field.named) == enums.end())
      enums.push_back(field.named);
  return enums;
}

// The shortest text that reads back as the same float, in fixed notation unless the exponent
// form is shorter (what to_chars writes; the browser build's C++ library has no float
// to_chars, so printf's exact digits are used on every build).
std::string FloatText(float value) {
  if (!std::isfinite(value)) return "0";
  char scientific[48];
  int digits = 1;
  for (; digits < 9; ++digits) {
    std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
    if (std::strtof(scientific, nullptr) == value) break;
  }
  std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
  const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
  char fixed[64];
  std::snprintf(fixed, sizeof fixed, "%.*f", std::max(0, digits - 1 - exponent),
                static_cast<double>(value));
  // %e writes a mantissa like "3.00" when one digit would do; trim it as to_chars does.
  std::string shortScientific(scientific);
  const size_t e = shortScientific.find('e');
  std::string mantissa = shortScientific.substr(0, e);
  if (mantissa.find('.') != std::string::npos) {
    while (mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
  }
  shortScientific = mantissa + shortScientific.substr(e);
  return std::strlen(fixed) <= shortScientific.size() ? std::string(fixed) : shortScientific;
}

// The value as the engine holds it after reading `text`, as a Tiled property of the type
// the class gives the field; a value the class's type cannot hold keeps a plain type.
TiledProperty ValueAsRead(const DescriptorField& field, const std::string& text) {
  TileType type;
  ApplyDescriptorPair(type, field.key, text);
  const Held held = field.held(type);
  TiledProperty p;
  p.name = field.key;
  if (const std::string* line = std::get_if<std::string>(&held)) {
    p.type = "string", p.value = *line;
    return p;
  }
  const float* real = std::get_if<float>(&held);
  if (real && field.decimal) {
    p.type = "float", p.value = FloatText(*real);
    return p;
  }
  // A float field read as an integer holds a whole number, which fits.
  const int64_t value = real ? static_cast<int64_t>(*real) : std::get<int64_t>(held);
  p.type = "int", p.value = std::to_string(value);
  if (field.isSwitch && (value == 0 || value == 1))
    p.type = "bool", p.value = value ? "true" : "false";
  if (field.named) {
    for (const EnumCase& c : field.named->cases)
      if (c.value == value)
        p.type = "string", p.value = c.label, p.propertyType = field.named->name;
  }
  return p;
}

json MemberOf(const DescriptorField& field) {
  const TiledProperty p = ValueAsRead(field, field.defaultValue);
  json member = {{"name", p.name}, {"type", p.type}};
  if (!p.propertyType.empty()) member["propertyType"] = p.propertyType;
  if (p.type == "int") member["value"] = std::stoi(p.value);
  else if (p.type == "float") member["value"] = std::stod(p.value);
  else if (p.type == "bool") member["value"] = p.value == "true";
  else member["value"] = p.value;
  return member;
}

}  // namespace

std::vector<TiledProperty> DescriptorFieldsAsRead(
    const std::vector<std::pair<std::string, std::string>>& descriptor) {
  std::vector<TiledProperty> fields;
  for (const DescriptorField& field : Fields()) {
    std::string text = field.defaultValue;
    for (const auto& [key, value] : descriptor) {
      if (key == field.key) text = value;  // the last one given counts
    }
    fields.push_back(ValueAsRead(field, text));
  }
  return fields;
}

TiledProperty DescriptorProperty(
    const std::vector<std::pair<std::string, std::string>>& descriptor) {
  TiledProperty property;
  property.name = kDescriptorProperty;
  property.type = "class";
  property.propertyType = kDescriptorClass;
  const std::vector<TiledProperty> read = DescriptorFieldsAsRead(descriptor);
  for (size_t k = 0; k < read.size(); ++k) {
    const TiledProperty standard = ValueAsRead(Fields()[k], Fields()[k].defaultValue);
    if (read[k].value != standard.value || read[k].type != standard.type)
      property.members.push_back(read[k]);
  }
  return property;
}

bool SameShownValue(const TiledProperty& written, const std::string& shown) {
  if (written.value == shown) return true;
  if (written.type != "float") return false;
  // Tiled writes floats with fewer digits than were given.
  char* end = nullptr;
  const double back = std::strtod(shown.c_str(), &end);
  if (shown.empty() || *end != '\0') return false;
  const double given = std::strtod(written.value.c_str(), nullptr);
  return std::fabs(back - given) <= 1e-5 * std::max(1.0, std::fabs(given));
}

std::string TiledProjectText() {
  json types = json::array();
  int id = 1;
  for (const EnumType* e : Enums()) {
    json values = json::array();
    for (const EnumCase& c : e->cases) values.push_back(c.label);
    types.push_back({{"id", id++},
                     {"name", e->name},
                     {"type", "enum"},
                     {"storageType", "string"},
                     {"values", values},
                     {"valuesAsFlags", false}});
  }
  json members = json::array();
  for (const DescriptorField& field : Fields()) members.push_back(MemberOf(field));
  types.push_back({{"id", id++},
                   {"name", kDescriptorClass},
                   {"type", "class"},
                   {"color", "#ff4a90d9"},
                   {"members", members}});
  const json project = {{"automappingRulesFile", ""},     {"commands", json::array()},
                        {"extensionsPath", "extensions"}, {"folders", json::array({"."})},
                        {"objectTypesFile", ""},          {"propertyTypes", types}};
  return project.dump(4) + "\n";
}

std::string TiledSessionText(const std::string& map) {
  const json session = {
      {"activeFile", map}, {"openFiles", json::array({map})}, {"project", kTiledProjectFile}};
  return session.dump(4) + "\n";
}

std::vector<std::string> DescriptorClassKeys() {
  std::vector<std::string> keys;
  for (const DescriptorField& field : Fields()) keys.push_back(field.key);
  return keys;
}

std::optional<std::string> DescriptorTextOf(const TiledProperty& member, std::string& why) {
  const DescriptorField* field = nullptr;
  for (const DescriptorField& f : Fields())
    if (member.name == f.key) field = &f;
  if (!field) {
    why = "the descriptor has no such field";
    return std::nullopt;
  }
  const std::string& value = member.value;
  // A line break would end the value line and make the rest a key of its own.
  if (value.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) {
    why = "a value of more than one line";
    return std::nullopt;
  }
  // A class value read from JSON carries no type of its own: a switch's true and false tell.
  if (member.type == "bool" || (field->isSwitch && (value == "true" || value == "false")))
    return std::string(value == "true" ? "1" : "0");
  if (field->named) {
    for (const EnumCase& c : field->named->cases)
      if (value == c.label) return std::to_string(c.value);
    char* end = nullptr;
    const long long number = std::strtoll(value.c_str(), &end, 10);
    if (value.empty() || *end != '\0') {
      why = "not one of the values of '" + std::string(field->named->name) + "'";
      return std::nullopt;
    }
    return std::to_string(number);
  }
  return value;
}

std::string ExportedDescriptorText(
    const std::vector<std::pair<std::string, std::string>>& descriptor) {
  json fields = json::object();
  for (const TiledProperty& p : DescriptorFieldsAsRead(descriptor))
    fields[p.name] = json::array({p.type, p.value});
  return fields.dump();
}

std::vector<TiledProperty> ReadExportedDescriptorText(const std::string& text) {
  std::vector<TiledProperty> fields;
  const json read = json::parse(text, nullptr, false);
  if (!read.is_object()) return fields;
  for (const auto& [key, value] : read.items()) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_string() || !value[1].is_string())
      continue;
    fields.push_back(
        {.name = key, .type = value[0].get<std::string>(), .value = value[1].get<std::string>()});
  }
  return fields;
}
