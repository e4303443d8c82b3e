#pragma once
// Fonts: face names resolved through fontconfig, glyphs by FreeType.
#include <string>

void InitFontTable();
int LoadFontFace(int font, const std::string& faceName, float size, int flags);
int LoadFontFacePlain(int font, const std::string& faceName, float size);
void SelectDrawingFont(int font);    // -1: the system font
int FontExists(int font);
void FreeFont(int font);
void FreeAllFonts();
