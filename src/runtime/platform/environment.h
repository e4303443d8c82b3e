#pragma once
// The program's own environment, which the libraries it starts (SDL) read.
#include <string>

// Sets the variable; an existing value stays unless `replace`.
void SetEnvironment(const std::string& name, const std::string& value, bool replace);
