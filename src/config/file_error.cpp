#include <filesystem>

#include "config/app_config.h"
#include "runtime/base/path_resolve.h"
#include "runtime/base/text_file.h"
#include "runtime/process/program_end.h"
#include "runtime/screen/windows.h"

// The path as this system spells it, so the player can find the file; then why it could
// not be read, when the file layer knows.
void ReportFileError(const std::string& path) {
  const std::string reason = LastFileFailure();
  std::error_code ignored;
  const std::string shown = std::filesystem::absolute(ResolvePath(path), ignored).string();
  ShowMessageBox("ZORA ERROR ", shown + " Result:   0   FAIL" +
                                    (reason.empty() ? "" : "\n(" + reason + ")"),
                 0);
  EndProgram();
}
