#pragma once
// Fonts: face names resolved through fontconfig, glyphs by FreeType.
#include <string>

void InitFontTable();
int LoadFontFace(int font, const std::string& faceName, float size, int flags);
int LoadFontFacePlain(int font, const std::string& faceName, float size);
// A font whose capital letters stand capHeight rows of pixels high, whatever the face's
// proportions (flags as for LoadFontFace).
int LoadFontFaceByCapHeight(int font, const std::string& faceName, int capHeight, int flags);
void SelectDrawingFont(int font);  // -1: the system font
int FontExists(int font);
void FreeFont(int font);
void FreeAllFonts();
