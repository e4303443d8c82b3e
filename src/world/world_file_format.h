#pragma once
// Names and markers of the world files: 7-line "TILE" records (type, x, y, width, height,
// layer, in design pixels) closed by the end marker.

inline constexpr const char* kObjectMarker = "TILE";
inline constexpr const char* kEndMarker = "ENGINETILEINFOEND";
inline constexpr const char* kEditorWorldFile = "FDEVWORLD.dll";
// Where the editor's unsaved world is kept when the program ends, beside its world file.
inline constexpr const char* kEditorRecoveryFile = "FDEVWORLD.recovered.dll";
inline constexpr const char* kGridWorldFile = "DEVWORLD.dll";
