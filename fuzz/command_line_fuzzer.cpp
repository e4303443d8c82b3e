// The command line: the input's NUL bytes split it into arguments. An error is one line.
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "fuzz_support.h"

// The first argument is always the program name. Each NUL byte ends an argument, so the input
// "a\0b" gives orbix, a, b.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> arguments{"orbix"};
  std::string current;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      arguments.push_back(current);
      current.clear();
    } else {
      current.push_back(static_cast<char>(data[i]));
    }
  }
  // Whatever follows the last NUL becomes one more argument, so "a\0" gives a trailing empty
  // argument. Empty input gives only the program name.
  if (size > 0) arguments.push_back(current);
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  // The count passed below leaves out this null end marker.
  argv.push_back(nullptr);
  const CommandLine line = ParseCommandLine(static_cast<int>(arguments.size()), argv.data());
  // An error with an empty or multi-line message aborts, so the fuzzer reports it.
  if (line.action == CommandLine::Action::kError &&
      (line.error.empty() || line.error.find('\n') != std::string::npos))
    std::abort();
  return 0;
}
