#pragma once
// Lines of the tile type list that mean something of their own.

// The list's closing line: the type it names is the editor's brush, which gets no picture,
// and the lines after it are not read.
inline constexpr const char* kTypeListEnd = "POINTER";
// What the lists made from the pictures name a type: this and the picture's number.
inline constexpr const char* kGeneratedTypePrefix = "TILE";
