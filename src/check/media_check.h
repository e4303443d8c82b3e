#pragma once
// Why a picture, sound or music file would not load; empty when it loads.
#include <string>

// For a picture that loads, `heavy` (when given) tells whether its file is small against
// what it decodes to, as a picture made to eat memory is; empty otherwise.
std::string WhyPictureFails(const std::string& path, std::string* heavy = nullptr,
                            bool* seeThrough = nullptr);
std::string WhySoundFails(const std::string& path);
std::string WhyModuleFails(const std::string& path);
