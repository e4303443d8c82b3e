/*
 * Builds a quoted command line from the words, marks the game's standard handles inheritable and
 * lists only those for the child, then starts it with CreateProcessW. The process handle is kept
 * in id_ until TakeExitCode finds the child ended and closes it. When no handle could be listed,
 * the child is started inheriting none.
 */
#include "runtime/platform/child_process.h"

#include "runtime/platform/windows_text.h"

#include <algorithm>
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
    // Backslashes count only before a quote: a\"b becomes a\\\"b, two for the backslash and one
    // escaping the quote, while a\b is left as it is.
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

}  // namespace

// The child gets the game's standard streams (a console, or the files or pipes they were
// sent to) and no other handle: only those three are listed for it to inherit.
int ChildProcess::Start(const std::vector<std::string>& words) {
  if (words.empty()) return EINVAL;
  std::wstring line;
  for (const std::string& word : words) {
    if (!line.empty()) line += L' ';
    line += Quoted(WideText(word));
  }
  std::vector<HANDLE> streams;
  for (DWORD which : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
    HANDLE stream = GetStdHandle(which);
    if (stream == nullptr || stream == INVALID_HANDLE_VALUE) continue;
    // Output and error are often the same console handle; it is listed once.
    if (std::find(streams.begin(), streams.end(), stream) != streams.end()) continue;
    // A handle that cannot be made inheritable is left out of the list.
    if (SetHandleInformation(stream, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT))
      streams.push_back(stream);
  }
  STARTUPINFOEXW startup{};
  startup.StartupInfo.cb = sizeof startup;
  SIZE_T size = 0;
  // This first call only asks for the size the list needs.
  InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
  std::vector<char> attributes(size);
  startup.lpAttributeList = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data());
  // With no handle to list there is no attribute list, and the child inherits nothing.
  const bool initialised = !streams.empty() &&
                           InitializeProcThreadAttributeList(startup.lpAttributeList, 1, 0, &size);
  const bool listed = initialised &&
                      UpdateProcThreadAttribute(startup.lpAttributeList, 0,
                                                PROC_THREAD_ATTRIBUTE_HANDLE_LIST, streams.data(),
                                                streams.size() * sizeof(HANDLE), nullptr, nullptr);
  if (listed) {
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.StartupInfo.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.StartupInfo.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  }
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessW(
      WidePath(words[0]).c_str(), line.data(), nullptr, nullptr, listed ? TRUE : FALSE,
      listed ? EXTENDED_STARTUPINFO_PRESENT : 0, nullptr, nullptr, &startup.StartupInfo, &process);
  // The error is read before DeleteProcThreadAttributeList can overwrite it, and turned into an
  // errno number as Start promises.
  const int failure = started ? 0 : ErrnoOf(GetLastError());
  if (initialised) DeleteProcThreadAttributeList(startup.lpAttributeList);
  if (!started) return failure;
  // The thread handle is not needed; the process handle stays open so that the exit code can still
  // be read once the child ended.
  CloseHandle(process.hThread);
  id_ = static_cast<long long>(reinterpret_cast<std::intptr_t>(process.hProcess));
  return 0;
}

int ChildProcess::TakeExitCode() {
  if (id_ < 0) return -1;
  HANDLE process = HandleOf(id_);
  if (WaitForSingleObject(process, 0) == WAIT_TIMEOUT) return -1;
  DWORD code = 2;
  // Codes above 255, such as an exception status, are given as 2, like any code that cannot be
  // read.
  if (!GetExitCodeProcess(process, &code) || code > 255) code = 2;
  CloseHandle(process);
  id_ = -1;
  return static_cast<int>(code);
}
