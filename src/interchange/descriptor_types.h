#pragma once
// The descriptor keys as Tiled shows them: a class of typed fields with the default
// descriptor's values, and enums for the fields that take a few named values. The Tiled
// project file the export writes holds them, so that Tiled shows a tile's descriptor as the
// engine reads it.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "interchange/tiled_map.h"

inline constexpr const char* kDescriptorClass = "orbix descriptor";
// The tile property that holds the descriptor.
inline constexpr const char* kDescriptorProperty = "descriptor";
// The tile property that keeps the descriptor's fields as the export wrote them, so that an
// import tells a field changed in this map from one whose descriptor file changed since (by
// the import of another map, say): only the first is written to the file.
inline constexpr const char* kExportedDescriptorProperty = "descriptor as exported";
// The project file the export writes beside its maps.
inline constexpr const char* kTiledProjectFile = "orbix.tiled-project";

// The descriptor's keys and values (file order) as one property of the class: each
// recognised key whose value, as the engine converts it, differs from the default; keys the
// engine does not read (the notice lines among them) are left out.
TiledProperty DescriptorProperty(
    const std::vector<std::pair<std::string, std::string>>& descriptor);

// Every field of the class with its value as the engine reads it from the descriptor (the
// default where the descriptor does not give it), as DescriptorProperty writes them.
std::vector<TiledProperty> DescriptorFieldsAsRead(
    const std::vector<std::pair<std::string, std::string>>& descriptor);

// Whether a value read back from Tiled (`shown`) is the one written (`written`), of its type.
bool SameShownValue(const TiledProperty& written, const std::string& shown);

// A Tiled project file (JSON) holding the class and the enums, its folder the one it is in.
std::string TiledProjectText();

// The descriptor's value line for a field's value as Tiled holds it: a named value's number,
// true and false as 1 and 0, other values as they are. Empty, with `why` set, for a field
// the class does not have, a value that would not stay on one line, or a named field whose
// value is neither one of its names nor a whole number.
std::optional<std::string> DescriptorTextOf(const TiledProperty& member, std::string& why);

// The value of kExportedDescriptorProperty for a descriptor, and the fields read back from
// one (empty when the text is not one).
std::string ExportedDescriptorText(
    const std::vector<std::pair<std::string, std::string>>& descriptor);
std::vector<TiledProperty> ReadExportedDescriptorText(const std::string& text);

// Tiled 1.8 opens a project named alone on its command line with the files its session file
// beside it lists: the session file's name, and a session that opens `map` (a path relative
// to the project's folder) in the project of TiledProjectText.
inline constexpr const char* kTiledSessionFile = "orbix.tiled-session";
std::string TiledSessionText(const std::string& map);

// Every key the class has, in the order of the default descriptor.
std::vector<std::string> DescriptorClassKeys();
