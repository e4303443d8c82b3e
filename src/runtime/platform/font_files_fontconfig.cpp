/*
 * Asks fontconfig for the best-matching scalable font file for a family, weight and slant, with
 * sans-serif as the fallback family.
 */
#include "runtime/platform/font_files.h"

#include <fontconfig/fontconfig.h>

bool FindFontFile(const std::string& family, bool bold, bool italic, FontFile& file) {
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return false;
  if (!family.empty())
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  // Added after the requested family so that fontconfig prefers that family, while an empty or
  // unknown one still matches a sans face.
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Configuration substitution, then the default substitution, must come before matching; they
  // fill in aliases and unset properties.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return false;
  FcChar8* path = nullptr;
  int index = 0;
  bool found = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch;
  if (found) {
    file.path = reinterpret_cast<const char*>(path);
    // When the match carries no index, file.index keeps whatever the caller put there.
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) file.index = index;
  }
  FcPatternDestroy(match);
  return found;
}
