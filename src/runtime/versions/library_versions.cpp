/*
 * Asks each library at run time for its version and returns it as text, with "unknown" where the
 * library gives none.
 */
#include "runtime/versions/library_versions.h"

#include <SDL2/SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <libopenmpt/libopenmpt.h>

namespace {

std::string Dotted(int major, int minor, int patch) {
  return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}

}  // namespace

std::string SdlVersionText() {
  SDL_version linked{};
  SDL_GetVersion(&linked);
  return Dotted(linked.major, linked.minor, linked.patch);
}

std::string OpenMptVersionText() {
  // The string comes from libopenmpt; it is copied into the std::string before being freed, and a
  // null result becomes "unknown".
  const char* text = openmpt_get_string("library_version");
  std::string version = text ? text : "unknown";
  openmpt_free_string(text);
  return version;
}

std::string FreeTypeVersionText() {
  FT_Library library = nullptr;
  // FreeType reports its version only through a library instance, so one is created just for this
  // and released right after.
  if (FT_Init_FreeType(&library) != 0) return "unknown";
  FT_Int major = 0, minor = 0, patch = 0;
  FT_Library_Version(library, &major, &minor, &patch);
  FT_Done_FreeType(library);
  return Dotted(major, minor, patch);
}
