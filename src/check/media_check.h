#pragma once
// Why a picture, sound or music file would not load; empty when it loads.
#include <string>

std::string WhyPictureFails(const std::string& path);
std::string WhySoundFails(const std::string& path);
std::string WhyModuleFails(const std::string& path);
