#include "runtime/platform/child_process.h"

#include "runtime/platform/windows_text.h"

#include <cstdint>

namespace {

// One word of a command line as the C runtime of the child splits it again: quoted, with the
// backslashes before a quote (and at the end) doubled.
std::wstring Quoted(const std::wstring& word) {
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : word) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

HANDLE HandleOf(long long value) { return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(value)); }

}  // namespace

// No handle is inherited (bInheritHandles FALSE): the child writes to the console the game
// has, as every console program does.
int ChildProcess::Start(const std::vector<std::string>& words) {
  if (words.empty()) return EINVAL;
  std::wstring line;
  for (const std::string& word : words) {
    if (!line.empty()) line += L' ';
    line += Quoted(WideText(word));
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(WidePath(words[0]).c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process))
    return ErrnoOf(GetLastError());
  CloseHandle(process.hThread);
  id_ = static_cast<long long>(reinterpret_cast<std::intptr_t>(process.hProcess));
  return 0;
}

int ChildProcess::TakeExitCode() {
  if (id_ < 0) return -1;
  HANDLE process = HandleOf(id_);
  if (WaitForSingleObject(process, 0) == WAIT_TIMEOUT) return -1;
  DWORD code = 2;
  if (!GetExitCodeProcess(process, &code) || code > 255) code = 2;
  CloseHandle(process);
  id_ = -1;
  return static_cast<int>(code);
}
