/*
 * Reports the version and build fixed at compile time, falling back to "unknown" without
 * ORBIX_VERSION, and the --version text, which adds the SDL, libopenmpt and FreeType versions.
 */
#include "app/program_version.h"

#include "orbix_build.h"
#include "runtime/versions/library_versions.h"

#ifndef ORBIX_VERSION
#define ORBIX_VERSION "unknown"
#endif

std::string ProgramVersion() { return ORBIX_VERSION; }

std::string ProgramBuild() { return ORBIX_BUILD; }

std::string VersionText() {
  const std::string build = ProgramBuild().empty() ? "" : " (build " + ProgramBuild() + ")";
  return "orbix " + ProgramVersion() + build + "\n" + "SDL " + SdlVersionText() + "\n" +
         "libopenmpt " + OpenMptVersionText() + "\n" + "FreeType " + FreeTypeVersionText() + "\n";
}
