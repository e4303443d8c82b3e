#include <string>
#include <vector>

#include "app/program.h"
#include "runtime/platform/program_arguments.h"

int main(int argc, char** argv) {
  const std::vector<std::string> words = ProgramArguments(argc, argv);
  std::vector<const char*> pointers;
  for (const std::string& word : words) pointers.push_back(word.c_str());
  pointers.push_back(nullptr);
  return RunProgram(static_cast<int>(words.size()), pointers.data());
}
