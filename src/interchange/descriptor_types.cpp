#include "interchange/descriptor_types.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstdint>

#include "runtime/base/nearest.h"
#include "runtime/base/text.h"

using nlohmann::json;

namespace {

// How the engine reads the value line, and so what Tiled should offer.
enum class Reading {
  kInteger,     // integer text
  kLowByte,     // integer text, low 8 bits, signed
  kRounded,     // float text, rounded to an integer
  kFloat,       // float text
  kSwitch,      // integer text where only zero and non-zero matter
  kText,        // the whole line
  kEnum,        // integer text naming one of a few cases (low 8 bits)
};

struct EnumCase {
  int value;
  const char* label;
};

struct EnumType {
  const char* name;
  std::vector<EnumCase> cases;
};

const std::vector<EnumType>& Enums() {
  static const std::vector<EnumType> enums = {
      {"collision outcome", {{0, "0: stays"}, {1, "1: vanishes"}, {2, "2: fades out"}}},
      {"horizontal wrap",
       {{0, "0: no wrap"},
        {1, "1: leaves on the left, comes back on the right"},
        {-1, "-1: leaves on the right, comes back on the left"}}},
  };
  return enums;
}

struct DescriptorField {
  const char* key;
  Reading reading;
  const char* defaultValue;
  const char* enumName = nullptr;
};

// In the order of the default descriptor.
const std::vector<DescriptorField>& Fields() {
  static const std::vector<DescriptorField> fields = {
      {"worldFTileTransparency", Reading::kInteger, "255"},
      {"worldFTileFollow", Reading::kInteger, "0"},
      {"worldFTileRotate", Reading::kRounded, "0"},
      {"worldFTileEmitter", Reading::kLowByte, "0"},
      {"worldFTileGOBACK", Reading::kLowByte, "0"},
      {"worldFTileTouchMove", Reading::kLowByte, "0"},
      {"worldFTileTouchTransparency", Reading::kInteger, "0"},
      {"worldFTilePlayerID", Reading::kInteger, "0"},
      {"worldFTileExpansionValue", Reading::kFloat, "0"},
      {"worldFTileCollisionEmitter", Reading::kInteger, "0"},
      {"worldFStretch", Reading::kSwitch, "0"},
      {"worldFTileMove", Reading::kInteger, "0"},
      {"worldFTileVELO", Reading::kFloat, "0"},
      {"worldFTilePlayerMOVE", Reading::kInteger, "0"},
      {"worldFTilePLINKI", Reading::kLowByte, "0"},
      {"worldFTileGravity", Reading::kFloat, "0"},
      {"worldFTileCollision", Reading::kLowByte, "0"},
      {"worldFTileNoStopOnCollision", Reading::kLowByte, "0"},
      {"worldFTileScrollH", Reading::kFloat, "0"},
      {"worldFTileDynamicScrollH", Reading::kRounded, "0"},
      {"worldFTileCollisionDestroy", Reading::kEnum, "0", "collision outcome"},
      {"worldFTileLaunch", Reading::kInteger, "0"},
      {"worldFTileGlobalGravity", Reading::kInteger, "0"},
      {"worldFTileFollowObject", Reading::kInteger, "0"},
      {"worldFTileMoveH", Reading::kFloat, "0"},
      {"worldFTileMoveV", Reading::kFloat, "0"},
      {"worldFTileIsEMUMousePointer", Reading::kSwitch, "0"},
      {"worldFTileIsHWMousePointer", Reading::kSwitch, "0"},
      {"worldFTileTouchRotate", Reading::kInteger, "0"},
      {"useLayerScroll", Reading::kSwitch, "0"},
      {"worldGlobalScrollH", Reading::kFloat, "0"},
      {"worldGlobalScrollV", Reading::kFloat, "0"},
      {"worldFTileLoopH", Reading::kEnum, "0", "horizontal wrap"},
      {"worldFTileShadow", Reading::kInteger, "0"},
      {"worldFTileShadowOffsetX", Reading::kInteger, "0"},
      {"worldFTileShadowOffsetY", Reading::kInteger, "0"},
      {"worldFTileShadowZoom", Reading::kInteger, "0"},
      {"worldFTileTransport", Reading::kLowByte, "0"},
      {"worldFTileReflection", Reading::kLowByte, "0"},
      {"worldFTileFlire", Reading::kInteger, "0"},
      {"worldFTileID", Reading::kInteger, "0"},
      {"hp", Reading::kInteger, "0"},
      {"useWeapon", Reading::kInteger, "0"},
      {"postEFFECT", Reading::kText, ""},
  };
  return fields;
}

const EnumType* FindEnum(const char* name) {
  for (const EnumType& e : Enums()) {
    if (name && std::string(e.name) == name) return &e;
  }
  return nullptr;
}

std::string FloatText(float value) {
  char text[32];
  auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : "0";
}

// The value as the engine holds it after reading `text`, as a Tiled property of the type
// the class gives the field; a value the class's type cannot hold keeps a plain type.
TiledProperty ValueAsRead(const DescriptorField& field, const std::string& text) {
  TiledProperty p;
  p.name = field.key;
  switch (field.reading) {
    case Reading::kInteger:
      p.type = "int", p.value = std::to_string(TextToInt(text));
      break;
    case Reading::kLowByte:
      p.type = "int", p.value = std::to_string(static_cast<int8_t>(TextToInt(text)));
      break;
    case Reading::kRounded:
      p.type = "int", p.value = std::to_string(Nearest(TextToFloat(text)));
      break;
    case Reading::kFloat:
      p.type = "float", p.value = FloatText(TextToFloat(text));
      break;
    case Reading::kSwitch: {
      const int value = TextToInt(text);
      if (value == 0 || value == 1) p.type = "bool", p.value = value ? "true" : "false";
      else p.type = "int", p.value = std::to_string(value);
      break;
    }
    case Reading::kText:
      p.type = "string", p.value = text;
      break;
    case Reading::kEnum: {
      const int value = static_cast<int8_t>(TextToInt(text));
      p.type = "int", p.value = std::to_string(value);
      for (const EnumCase& c : FindEnum(field.enumName)->cases) {
        if (c.value == value) p.type = "string", p.value = c.label, p.propertyType = field.enumName;
      }
      break;
    }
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
      if (key == field.key) text = value;   // the last one given counts
    }
    fields.push_back(ValueAsRead(field, text));
  }
  return fields;
}

TiledProperty DescriptorProperty(const std::vector<std::pair<std::string, std::string>>& descriptor) {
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
  for (const EnumType& e : Enums()) {
    json values = json::array();
    for (const EnumCase& c : e.cases) values.push_back(c.label);
    types.push_back({{"id", id++}, {"name", e.name}, {"type", "enum"}, {"storageType", "string"},
                     {"values", values}, {"valuesAsFlags", false}});
  }
  json members = json::array();
  for (const DescriptorField& field : Fields()) members.push_back(MemberOf(field));
  types.push_back({{"id", id++}, {"name", kDescriptorClass}, {"type", "class"},
                   {"color", "#ff4a90d9"}, {"members", members}});
  const json project = {{"automappingRulesFile", ""}, {"commands", json::array()},
                        {"extensionsPath", "extensions"}, {"folders", json::array({"."})},
                        {"objectTypesFile", ""}, {"propertyTypes", types}};
  return project.dump(4) + "\n";
}

std::vector<std::string> DescriptorClassKeys() {
  std::vector<std::string> keys;
  for (const DescriptorField& field : Fields()) keys.push_back(field.key);
  return keys;
}
