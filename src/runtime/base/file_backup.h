#pragma once
// Files a user may still need, kept before the program replaces them. Names may use "\" and
// any letter case; see path_resolve.h.
#include <string>

// Copies the file's exact bytes to the file's own name + ".bak" beside it, replacing an
// older backup (in any letter case), as safely as every rewrite (text_file.h). 1 when the
// backup now holds the file's bytes; 0 when the file cannot be read or the backup cannot
// be written, in which case an older backup stays as it was.
int KeepBackupCopy(const std::string& name);

// Non-zero when file `name` exists and `other` does not, or was last changed earlier.
int FileIsNewer(const std::string& name, const std::string& other);
