#include "config/app_config.h"
#include "runtime/process/program_end.h"
#include "runtime/screen/windows.h"

void ReportFileError(const std::string& path) {
  ShowMessageBox("ZORA ERROR ", path + " Result:   0   FAIL", 0);
  EndProgram();
}
