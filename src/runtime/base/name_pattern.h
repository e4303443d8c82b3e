#pragma once
// File name patterns as Windows matches them: "*" any run of characters, "?" any one
// character, letters without regard to case, and a pattern ending in ".*" also matching
// the name without any extension ("*.*" matches every name, "read.*" matches "read").
#include <string_view>

bool MatchesNamePattern(std::string_view name, std::string_view pattern);
