#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "app/program.h"
#include "runtime/platform/program_arguments.h"

namespace {

// Ran out of memory where no reader could refuse first: an exit code of its own (3 is a
// fault on Windows).
constexpr int kOutOfMemory = 4;

[[noreturn]] void OutOfMemory() {
  std::fputs("orbix: out of memory; the program cannot go on\n", stderr);
  std::fflush(stderr);
  std::_Exit(kOutOfMemory);
}

// An exception nothing caught (on another thread, or through a function that may not throw):
// running out of memory is said as such; anything else stays a crash, reported as one.
[[noreturn]] void Uncaught() {
  if (const std::exception_ptr current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::bad_alloc&) {
      OutOfMemory();
    } catch (...) {
    }
  }
  std::abort();
}

}  // namespace

int main(int argc, char** argv) {
  // Every reader of outside bytes refuses what it cannot hold before memory runs out; this
  // is the last line behind them, so that nothing ends in an abort and a core.
  std::set_terminate(Uncaught);
  try {
    const std::vector<std::string> words = ProgramArguments(argc, argv);
    std::vector<const char*> pointers;
    for (const std::string& word : words) pointers.push_back(word.c_str());
    pointers.push_back(nullptr);
    return RunProgram(static_cast<int>(words.size()), pointers.data());
  } catch (const std::bad_alloc&) {
    OutOfMemory();
  }
}
