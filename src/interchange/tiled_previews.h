#pragma once
// Pictures as the game draws them, for Tiled to show: Tiled cannot read some formats the
// engine reads (TGA), and draws additive pictures as the squares their black makes.
#include <cstdint>
#include <string>
#include <vector>

#include "interchange/data_set_catalogue.h"

struct PreviewPixels {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;  // 0xAARRGGBB, top row first
};

// True when Tiled would show the type's picture (its pixels given) otherwise than the game
// draws it: a format Tiled cannot read, white the game keys out, or additive drawing.
bool NeedsPreview(const CatalogueType& type, const std::vector<uint32_t>& argb);

// The picture's pixels as the game draws them over black: white keyed out; for a type drawn
// additively, brightness as alpha (so that over black it shows the colours the game adds),
// and the type's transparency on top.
PreviewPixels PreviewFromPicture(const std::vector<uint32_t>& argb, int width, int height,
                                 const CatalogueType& type);

enum class Preview { kNotNeeded, kMade, kFailed };
// The type's picture read and, when Tiled needs a preview of it, made into a PNG file's
// bytes; kFailed with a reason.
Preview MakePreviewPng(const CatalogueType& type, std::string& png, std::string& why);

// The file name a type's preview is kept under in the map's preview folder.
std::string PreviewFileName(const CatalogueType& type, int number);

inline constexpr const char* kPreviewFolder = "previews";
