#pragma once
// Why a picture, sound or music file would not load; empty when it loads.
#include <string>

#include "world/picture_verdict.h"

std::string WhySoundFails(const std::string& path);
std::string WhyModuleFails(const std::string& path);
