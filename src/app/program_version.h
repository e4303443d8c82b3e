#pragma once
// The version of orbix (CMake's project version) and the --version text.
#include <string>

std::string ProgramVersion();
std::string VersionText();
