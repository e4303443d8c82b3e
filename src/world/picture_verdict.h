#pragma once
// Why a picture file would not load, in words for the data set's maker; empty when it loads.
#include <string>

// For a picture that loads, `heavy` (when given) tells whether its file is small against
// what it decodes to, as a picture made to eat memory is; empty otherwise. `seeThrough`
// (when given) tells whether it has clear pixels that are not white.
std::string WhyPictureFails(const std::string& path, std::string* heavy = nullptr,
                            bool* seeThrough = nullptr);
