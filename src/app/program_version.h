#pragma once
// The version of orbix (CMake's project version) and the --version text.
#include <string>

std::string ProgramVersion();
// The commit the program was built from, "-modified" after it when the sources differed
// from it; empty where the build could not tell (a source archive).
std::string ProgramBuild();
std::string VersionText();
