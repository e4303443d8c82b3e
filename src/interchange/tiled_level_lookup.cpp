/*
 * Finds, in one streaming pass, the level property of a Tiled map and the folder list of a Tiled
 * project, without building a document. LevelPropertyOfMap sends text that opens with '{' to
 * nlohmann's SAX parser with LevelFinder, and anything else to LevelOfTmx. LevelOfTmx walks the
 * tags from XmlTags and decodes attribute values with AttributeText. FoldersOfProject always takes
 * the JSON path, with FolderFinder. Each finder counts its own nesting depth over objects and
 * arrays alike, and keeps only the strings at the depths it looks for.
 */
#include "interchange/tiled_level_lookup.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string_view>

#include "interchange/tiled_map.h"

using nlohmann::json;

namespace {

// The events of nlohmann's pass over a JSON text that no finder here looks at.
struct IgnoredJsonEvents {
  // Returning true lets the pass go on past values that no finder keeps.
  bool null() { return true; }
  bool boolean(bool) { return true; }
  bool number_integer(json::number_integer_t) { return true; }
  bool number_unsigned(json::number_unsigned_t) { return true; }
  bool number_float(json::number_float_t, const std::string&) { return true; }
  bool binary(json::binary_t&) { return true; }
  // Returning false makes sax_parse stop and return false, which both callers read as nothing
  // found.
  bool parse_error(size_t, const std::string&, const nlohmann::detail::exception&) { return false; }
};

// Root "type" and the "name" and "value" of each object in the root's "properties" array.
// Depth 1 is inside the root object.
struct LevelFinder : IgnoredJsonEvents {
  // Counts every open object and array: the root object is 1, the "properties" array 2 and each
  // property object 3. A nested value, such as a class property's object, sits at 4, and its
  // strings are ignored.
  int depth = 0;
  // True only inside the root's "properties" array, so depth-3 objects in other root arrays, such
  // as "layers", are not taken for properties.
  bool inProperties = false;
  // The last key seen at depth 1 and at depth 3; string and start_array read them to know which
  // member a value belongs to.
  std::string rootKey;
  std::string memberKey;
  std::string name;
  std::string value;
  bool isMap = false;
  std::string level;

  bool string(std::string& text) {
    // Only a string "type" of the root counts, and a later root "type" overwrites the earlier
    // result.
    if (depth == 1 && rootKey == "type") isMap = text == "map";
    if (depth == 3 && inProperties && memberKey == "name") name = text;
    if (depth == 3 && inProperties && memberKey == "value") value = text;
    return true;
  }
  bool key(std::string& text) {
    if (depth == 1) rootKey = text;
    if (depth == 3) memberKey = text;
    return true;
  }
  bool start_object(size_t) {
    ++depth;
    // Clearing at each property object's start keeps one property's name or value from carrying
    // into the next.
    if (depth == 3) name.clear(), value.clear(), memberKey.clear();
    return true;
  }
  bool end_object() {
    // The level.empty() check lets the first non-empty value win: a kLevelProperty entry with
    // value "" leaves level empty, so a later one with "a.wld" sets it to "a.wld".
    if (depth == 3 && inProperties && level.empty() && name == kLevelProperty) level = value;
    --depth;
    return true;
  }
  bool start_array(size_t) {
    ++depth;
    // Only the root's "properties" array opens the property context; arrays nested deeper leave it
    // unchanged.
    if (depth == 2 && rootKey == "properties") inProperties = true;
    return true;
  }
  bool end_array() {
    if (depth == 2) inProperties = false;
    --depth;
    return true;
  }
};

// The strings of the root's "folders" array.
struct FolderFinder : IgnoredJsonEvents {
  int depth = 0;
  bool inFolders = false;
  std::string rootKey;
  std::vector<std::string> folders;

  bool string(std::string& text) {
    // Only strings directly inside the "folders" array count. Past kMostProjectFolders entries, or
    // at kLongestTiledPath bytes or more, a string is skipped, but the parse goes on.
    if (depth == 2 && inFolders && folders.size() < kMostProjectFolders &&
        text.size() < kLongestTiledPath)
      folders.push_back(text);
    return true;
  }
  bool key(std::string& text) {
    if (depth == 1) rootKey = text;
    return true;
  }
  // Objects count toward depth, so a string inside an object within "folders" sits at depth 3 and
  // is skipped.
  bool start_object(size_t) { return ++depth, true; }
  bool end_object() { return --depth, true; }
  bool start_array(size_t) {
    ++depth;
    if (depth == 2 && rootKey == "folders") inFolders = true;
    return true;
  }
  bool end_array() {
    if (depth == 2) inFolders = false;
    --depth;
    return true;
  }
};

// True when the first non-whitespace character is '{'; empty or all-whitespace text is false. When
// the text begins with those three bytes, the search starts after them, so such a JSON file is not
// sent to the XML reader.
bool StartsAsJson(const std::string& text) {
  size_t first = text.find_first_not_of(" \t\r\n");
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) first = text.find_first_not_of(" \t\r\n", 3);
  return first != std::string::npos && text[first] == '{';
}

// A pass over XML that sees its elements and, of their attributes, "name" and "value".
class XmlTags {
 public:
  enum class Kind { kStart, kEnd, kOver };
  // Element, name and value are raw views into the reader's text, with references still in them.
  struct Tag {
    Kind kind = Kind::kOver;
    std::string_view element;
    std::string_view name;
    std::string_view value;
    bool empty = false;  // <element/>
  };

  // Holds a view, not a copy: the text must outlive the reader and every Tag it returns.
  explicit XmlTags(std::string_view text) : text_(text) {}

  // The next start or end tag; kOver at the end of the text or where it stops being XML.
  Tag Next() {
    Tag tag;
    // Processing instructions, comments, CDATA sections and document types are skipped, and the
    // loop looks for the next '<'. A '<' as the last character ends the pass.
    for (;;) {
      const size_t open = text_.find('<', at_);
      if (open == std::string_view::npos || open + 1 >= text_.size()) return tag;
      at_ = open + 1;
      const char mark = text_[at_];
      if (mark == '?') {
        if (!SkipPast("?>")) return tag;
      } else if (mark == '!') {
        if (!SkipDeclaration()) return tag;
      } else if (mark == '/') {
        // An end tag carries only its element name; anything before its '>' is skipped.
        ++at_;
        tag.element = Name();
        if (!SkipPast(">")) return tag;
        tag.kind = Kind::kEnd;
        return tag;
      } else {
        return StartTag();
      }
    }
  }

 private:
  static bool Space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

  bool SkipPast(std::string_view end) {
    const size_t found = text_.find(end, at_);
    if (found == std::string_view::npos) return false;
    at_ = found + end.size();
    return true;
  }

  bool SkipDeclaration() {
    if (text_.substr(at_, 3) == "!--") return SkipPast("-->");
    if (text_.substr(at_, 8) == "![CDATA[") return SkipPast("]]>");
    // A document type, whose inner part may hold ">".
    const size_t close = text_.find('>', at_);
    const size_t inner = text_.find('[', at_);
    // With an internal subset, as in <!DOCTYPE map [<!ENTITY a ">">]>, skipping to the first ']'
    // and then to '>' steps over the '>' inside.
    if (inner != std::string_view::npos && inner < close) return SkipPast("]") && SkipPast(">");
    return SkipPast(">");
  }

  // Reads up to whitespace, '/', '>' or '='. It may return an empty view, which callers treat as
  // not XML.
  std::string_view Name() {
    const size_t start = at_;
    while (at_ < text_.size() && !Space(text_[at_]) && text_[at_] != '/' && text_[at_] != '>' &&
           text_[at_] != '=')
      ++at_;
    return text_.substr(start, at_ - start);
  }

  void SkipSpace() {
    while (at_ < text_.size() && Space(text_[at_])) ++at_;
  }

  Tag StartTag() {
    Tag tag;
    tag.element = Name();
    // An empty name, as in "< map", gives a kOver tag and ends the pass.
    if (tag.element.empty()) return tag;
    for (;;) {
      SkipSpace();
      // A tag cut off by the end of the text, or any attribute not written as name = quoted value,
      // also ends the pass with kOver.
      if (at_ >= text_.size()) return Tag{};
      if (text_[at_] == '>') break;
      if (text_[at_] == '/') {
        if (at_ + 1 >= text_.size() || text_[at_ + 1] != '>') return Tag{};
        tag.empty = true;
        ++at_;
        break;
      }
      const std::string_view attribute = Name();
      SkipSpace();
      if (attribute.empty() || at_ >= text_.size() || text_[at_] != '=') return Tag{};
      ++at_;
      SkipSpace();
      if (at_ >= text_.size() || (text_[at_] != '"' && text_[at_] != '\'')) return Tag{};
      const char quote = text_[at_++];
      // The value runs to the next quote of the same kind, so the other kind may appear inside it.
      const size_t close = text_.find(quote, at_);
      if (close == std::string_view::npos) return Tag{};
      const std::string_view value = text_.substr(at_, close - at_);
      at_ = close + 1;
      // A default string_view has a null data pointer, so only the first name and the first value
      // attribute are kept. An empty value "" still counts as set.
      if (attribute == "name" && tag.name.data() == nullptr) tag.name = value;
      if (attribute == "value" && tag.value.data() == nullptr) tag.value = value;
    }
    // Steps past the '>', which for an empty element follows the '/'.
    ++at_;
    tag.kind = Kind::kStart;
    return tag;
  }

  std::string_view text_;
  size_t at_ = 0;
};

// Standard UTF-8: one byte below 0x80, else a lead byte and 6-bit continuation bytes, e.g. 0xE9
// gives 0xC3 0xA9. Its only caller passes codes that CharacterReference accepted.
void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | code >> 6);
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | code >> 12);
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | code >> 18);
    out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// A character reference's number ("#38" or "#x26"), or nothing.
bool CharacterReference(std::string_view digits, uint32_t& code) {
  int base = 10;
  if (!digits.empty() && (digits[0] == 'x' || digits[0] == 'X')) base = 16, digits.remove_prefix(1);
  // At most eight digits keeps the sum within 32 bits; e.g. "x26" reads as 2*16+6 = 38.
  if (digits.empty() || digits.size() > 8) return false;
  code = 0;
  for (char c : digits) {
    int digit = c >= '0' && c <= '9'                 ? c - '0'
                : base == 16 && c >= 'a' && c <= 'f' ? c - 'a' + 10
                : base == 16 && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
    if (digit < 0) return false;
    code = code * static_cast<uint32_t>(base) + static_cast<uint32_t>(digit);
  }
  // Zero, codes past 0x10FFFF and the surrogate range are refused, so such a reference is kept as
  // written.
  return code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

// An attribute's value as an XML reader gives it: references replaced, and line breaks and
// tabs read as spaces (a line break of two characters as one).
std::string AttributeText(std::string_view raw) {
  std::string text;
  for (size_t k = 0; k < raw.size(); ++k) {
    const char c = raw[k];
    // For "\r\n", the '\r' is dropped and the '\n' becomes the single space.
    if (c == '\r' && k + 1 < raw.size() && raw[k + 1] == '\n') continue;
    if (c == '\r' || c == '\n' || c == '\t') {
      text += ' ';
      continue;
    }
    // An '&' with no later ';' is plain text. With one, the text up to the ';' is tried as a
    // reference: "a&amp;b" gives "a&b", with k moved onto the ';'.
    const size_t end = c == '&' ? raw.find(';', k) : std::string_view::npos;
    if (end == std::string_view::npos) {
      text += c;
      continue;
    }
    const std::string_view entity = raw.substr(k + 1, end - k - 1);
    uint32_t code = 0;
    if (entity == "lt") text += '<';
    else if (entity == "gt") text += '>';
    else if (entity == "amp") text += '&';
    else if (entity == "quot") text += '"';
    else if (entity == "apos") text += '\'';
    else if (!entity.empty() && entity[0] == '#' && CharacterReference(entity.substr(1), code))
      AppendUtf8(text, code);
    else {
      text += c;  // not a reference: kept as written
      continue;
    }
    k = end;
  }
  return text;
}

// The map's own <properties> come among the first children of <map>: the pass ends with them.
std::string LevelOfTmx(std::string_view text) {
  XmlTags tags(text);
  int depth = 0;
  bool inProperties = false;
  for (;;) {
    const XmlTags::Tag tag = tags.Next();
    // Running out of tags, or text that stops being XML, means no level.
    if (tag.kind == XmlTags::Kind::kOver) return "";
    if (tag.kind == XmlTags::Kind::kEnd) {
      // The end tag of <map> (depth back to 0), or of the map's <properties> (depth back to 1
      // while inside it), ends the search. Properties of layers or objects further on are never
      // read.
      if (--depth <= 0 || (inProperties && depth == 1)) return "";
      continue;
    }
    // The first element must be a non-empty <map>; anything else is no map.
    if (depth == 0 && (tag.element != "map" || tag.empty)) return "";
    if (depth == 1 && tag.element == "properties") inProperties = !tag.empty;
    if (depth == 2 && inProperties && tag.element == "property" &&
        AttributeText(tag.name) == kLevelProperty) {
      // A property whose value is empty keeps the search going, for the first non-empty one.
      std::string level = AttributeText(tag.value);
      if (!level.empty()) return level;
    }
    // Only non-empty tags open a level, since an empty one has no end tag. A <property> with
    // children thus takes depth 3, and its end tag brings it back to 2.
    if (!tag.empty) ++depth;
  }
}

}  // namespace

std::string LevelPropertyOfMap(const std::string& text) {
  // Text that does not open with '{' is read as TMX, whatever it holds.
  if (!StartsAsJson(text)) return LevelOfTmx(text);
  LevelFinder finder;
  // A parse error gives nothing, even when a level was already found; so does JSON whose root
  // "type" is not "map".
  if (!json::sax_parse(text, &finder) || !finder.isMap) return "";
  return finder.level;
}

std::vector<std::string> FoldersOfProject(const std::string& text) {
  FolderFinder finder;
  // Malformed JSON gives no folders, not even those read before the error.
  if (!json::sax_parse(text, &finder)) return {};
  return finder.folders;
}
