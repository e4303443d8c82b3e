#pragma once
// Making the folders a file is to be written in. Names may use "\" and any letter case; see
// path_resolve.h.
#include <string>

// Makes the folder `name` and any missing folder above it, each only where writes are
// allowed (write_confinement.h). True when the folder exists afterwards; otherwise false,
// with the reason in words in `why` (the system's, where the system refused). `made`, when
// given, tells whether a folder was made.
bool MakeFolders(const std::string& name, std::string* why, bool* made = nullptr);
