/*
 * Reads the process's own UTF-16 command line, split by CommandLineToArgvW and each word turned
 * into UTF-8.
 */
#include "runtime/platform/program_arguments.h"

#include <windows.h>
#include <shellapi.h>

#include "runtime/platform/windows_text.h"

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  int count = 0;
  LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
  // When the split fails, main()'s code-page words are used instead.
  if (!words) return {argv, argv + argc};
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(NarrowText(words[i], wcslen(words[i])));
  LocalFree(words);
  return arguments;
}
