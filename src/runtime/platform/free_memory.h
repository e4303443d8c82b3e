#pragma once
// Main memory not in use by anyone at the moment, in bytes; 0 when the system does not say.
#include <cstdint>

std::uint64_t FreeMemoryBytes();
