/*
 * Keeps one overlapped ReadDirectoryChangesW request per watched folder in a process-wide list.
 * TakeFolderChanges looks at each request without waiting, collects the added, modified and
 * renamed-in names, and asks again at once, so that the system gathers changes between calls. A
 * watch whose request fails is closed but stays in the list until StopWatchingFolders.
 */
#include "runtime/platform/directory_watch.h"

#include "runtime/platform/windows_text.h"

#include <memory>

namespace {

// One folder's pending ReadDirectoryChangesW, asked again after every answer.
struct FolderWatch {
  std::string folder;
  HANDLE handle = INVALID_HANDLE_VALUE;
  OVERLAPPED pending{};
  // The notice records in the buffer must start on DWORD boundaries.
  alignas(DWORD) char buffer[16384];
};

std::vector<std::unique_ptr<FolderWatch>>& Watches() {
  static std::vector<std::unique_ptr<FolderWatch>> watches;
  return watches;
}

// A file renamed over (as editors save) or written: renamed-to and added names, and writes.
constexpr DWORD kNotices = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE;

bool Ask(FolderWatch& watch) {
  // A fresh OVERLAPPED for each request; with no event in it, completion is seen on the folder
  // handle itself.
  watch.pending = OVERLAPPED{};
  return ReadDirectoryChangesW(watch.handle, watch.buffer, sizeof watch.buffer, FALSE, kNotices,
                               nullptr, &watch.pending, nullptr) != 0;
}

void Close(FolderWatch& watch) {
  if (watch.handle == INVALID_HANDLE_VALUE) return;
  // The system may still write into buffer and pending, so the cancelled request is waited for
  // (TRUE) before the handle is closed and the watch freed.
  CancelIoEx(watch.handle, &watch.pending);
  DWORD ignored = 0;
  GetOverlappedResult(watch.handle, &watch.pending, &ignored, TRUE);
  CloseHandle(watch.handle);
  watch.handle = INVALID_HANDLE_VALUE;
}

void Collect(FolderWatch& watch, DWORD length, std::vector<FolderChange>& changes) {
  // Zero bytes: more changed than the buffer held; the names are lost, as inotify's are on
  // an overflow.
  for (DWORD at = 0; length > 0 && at + sizeof(FILE_NOTIFY_INFORMATION) <= length;) {
    const auto* notice = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(watch.buffer + at);
    if (notice->Action == FILE_ACTION_ADDED || notice->Action == FILE_ACTION_MODIFIED ||
        notice->Action == FILE_ACTION_RENAMED_NEW_NAME)
      changes.push_back(
          {watch.folder, NarrowText(notice->FileName, notice->FileNameLength / sizeof(WCHAR))});
    // An offset of 0 marks the last record.
    if (notice->NextEntryOffset == 0) break;
    at += notice->NextEntryOffset;
  }
}

}  // namespace

bool WatchFolder(const std::string& folder) {
  for (const auto& watch : Watches())
    if (watch->folder == folder) return true;
  auto watch = std::make_unique<FolderWatch>();
  watch->folder = folder;
  // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder; every sharing mode is given
  // so that the watch never keeps others from renaming or deleting in it.
  watch->handle = CreateFileW(WidePath(folder).c_str(), FILE_LIST_DIRECTORY,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED,
                              nullptr);
  if (watch->handle == INVALID_HANDLE_VALUE) return false;
  if (!Ask(*watch)) {
    CloseHandle(watch->handle);
    return false;
  }
  Watches().push_back(std::move(watch));
  return true;
}

std::vector<FolderChange> TakeFolderChanges() {
  std::vector<FolderChange> changes;
  for (const auto& watch : Watches()) {
    for (;;) {
      DWORD length = 0;
      // FALSE: ask whether the request ended without waiting for it.
      if (!GetOverlappedResult(watch->handle, &watch->pending, &length, FALSE)) {
        // Still waiting for a change; anything else (the folder went away) ends this watch.
        if (GetLastError() != ERROR_IO_INCOMPLETE) Close(*watch);
        break;
      }
      // The loop goes on because the request just asked again may already have an answer.
      Collect(*watch, length, changes);
      if (!Ask(*watch)) {
        Close(*watch);
        break;
      }
    }
  }
  return changes;
}

void StopWatchingFolders() {
  for (const auto& watch : Watches()) Close(*watch);
  Watches().clear();
}
