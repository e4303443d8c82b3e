#include <filesystem>

#include "config/app_config.h"
#include "runtime/base/path_resolve.h"
#include "runtime/base/text_file.h"
#include "runtime/process/program_end.h"
#include "runtime/screen/windows.h"
#include "runtime/platform/file_system.h"

// The path as this system spells it, so the player can find the file; then why it could
// not be read, when the file layer knows.
void ReportFileError(const std::string& path) {
  const std::string reason = LastFileFailure();
  std::error_code ignored;
  std::filesystem::path shown = std::filesystem::absolute(FilesystemPath(ResolvePath(path)),
                                                          ignored);
  // One separator throughout, the system's own (a path given whole keeps the "/" it came with).
  shown.make_preferred();
  ShowMessageBox(
      "ZORA ERROR ",
      shown.string() + " Result:   0   FAIL" + (reason.empty() ? "" : "\n(" + reason + ")"), 0);
  EndProgram();
}
