#pragma once
// The reference of the data format, docs/data-reference.md, written from the engine's own
// tables (configuration readers, descriptor reader and defaults, object ids, limits), so it
// says what the program does. `orbix --data-reference` prints it.
#include <string>

std::string DataReferenceText();

// Lines naming every key of the engine's tables that the reference has no words for; empty
// when all are described.
std::string UndescribedKeys();
