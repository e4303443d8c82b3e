#pragma once
// The versions of the libraries the program runs on, as found at run time.
#include <string>

std::string SdlVersionText();
std::string OpenMptVersionText();
std::string FreeTypeVersionText();
