#include "runtime/platform/system_file.h"

// MoveIntoPlace's MOVEFILE_WRITE_THROUGH has the rename on the disk when it returns; a
// folder cannot be flushed on its own.
bool SyncFolder(const std::string&) { return true; }
