/*
 * Ties this run's settings files to the file watcher. WatchSettingsFiles registers each non-empty
 * read path once. ReloadChangedSettingsFile checks a changed path again against every key table
 * read from it, replacing the problems recorded for that file. The values in force are never
 * touched; standard error reports the outcome.
 */
#include "engine/settings_watch.h"

#include <iostream>
#include <vector>

#include "config/keyed_file.h"
#include "config/setting_tables.h"
#include "runtime/base/file_watch.h"
#include "state/maker_problems.h"

namespace {

bool& Started() {
  static bool started = false;
  return started;
}

}  // namespace

void WatchSettingsFiles() {
  if (Started()) return;
  Started() = true;
  for (const SettingsFileRead& file : SettingsFilesRead())
    if (!file.path.empty()) WatchFile(file.path);
}

bool ReloadChangedSettingsFile(const std::string& file) {
  std::vector<SettingsFileRead> readers;
  for (const SettingsFileRead& read : SettingsFilesRead())
    if (read.path == file) readers.push_back(read);
  if (readers.empty()) return false;
  // Dropped first, so repeated changes do not pile up old problems.
  MakerProblems().ForgetFile(file);
  bool opened = false;
  for (const SettingsFileRead& read : readers)
    opened = ReportKeyedFileProblems(read.path, read.keys) != 0 || opened;
  if (opened) {
    std::cerr << "orbix: " << ReportedName(file)
              << " changed: read again for its mistakes; its settings take effect at the next "
                 "start\n";
  } else {
    std::cerr << "orbix: " << ReportedName(file)
              << " changed but cannot be read; the game keeps the settings it started with\n";
  }
  return true;
}
