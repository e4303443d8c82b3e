#include "app/program_version.h"

#include "runtime/versions/library_versions.h"

#ifndef ORBIX_VERSION
#define ORBIX_VERSION "unknown"
#endif

std::string ProgramVersion() { return ORBIX_VERSION; }

std::string VersionText() {
  return "orbix " + ProgramVersion() + "\n" +
         "SDL " + SdlVersionText() + "\n" +
         "libopenmpt " + OpenMptVersionText() + "\n" +
         "FreeType " + FreeTypeVersionText() + "\n";
}
