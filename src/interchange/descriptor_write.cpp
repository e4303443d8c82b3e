/*
 * Writes descriptor edits made in Tiled into each type's descriptor file. WriteDescriptorEdits
 * groups the edits by type index, refuses type names that are not plain file names, and passes
 * each file to ChangeDescriptorFile. That function reads the lines, reports every edit to `out`,
 * and, unless this is a dry run, checks write access, keeps a backup and writes the result of
 * EditedDescriptorLines. The file is treated as alternating key and value lines. A failure on one
 * file goes to `err` and does not stop the others.
 */
#include "interchange/descriptor_write.h"

#include <algorithm>
#include <map>
#include <string>

#include "config/data_set_root.h"
#include "interchange/descriptor_types.h"
#include "runtime/base/file_backup.h"
#include "runtime/base/path_resolve.h"
#include "runtime/base/text_file.h"
#include "runtime/platform/file_system.h"
#include "state/engine_state.h"

namespace {

// The descriptor file as the user knows it: relative to the data directory.
std::string DescriptorShownPath(const std::string& path) {
  const std::string& data = engine.paths.appDirectory;
  // The data directory is stripped only when the path starts with it; any other path is shown
  // whole.
  return path.compare(0, data.size(), data) == 0 ? path.substr(data.size()) : path;
}

bool ReadDescriptorLines(const std::string& path, std::vector<std::string>& lines) {
  TextFile file = TextFile::OpenForRead(path);
  if (!file) return false;
  while (!file.AtEnd()) lines.push_back(file.ReadLine());
  file.Close();
  return true;
}

bool WriteDescriptorLines(const std::string& path, const std::vector<std::string>& lines) {
  TextFile file = TextFile::Create(path);
  if (!file) return false;
  for (const std::string& line : lines) file.WriteLine(line);
  // The result of Close is returned, so a failure when the file is closed counts as a failed
  // write.
  return file.Close();
}

// Key lines are those at even places (from 0), as the reader pairs them.
bool IsDescriptorFieldKey(const std::string& line) {
  // Built once, on the first call, from the class's keys.
  static const std::vector<std::string> keys = DescriptorClassKeys();
  return std::find(keys.begin(), keys.end(), line) != keys.end();
}

bool ChangeDescriptorFile(const std::string& path, const std::vector<DescriptorEdit>& edits,
                          bool dryRun, std::ostream& out, std::ostream& err) {
  const std::string shown = DescriptorShownPath(path);
  std::vector<std::string> lines;
  if (!ReadDescriptorLines(path, lines)) {
    err << "orbix: " << shown << ": cannot be read (" << LastReadFailure()
        << "); the fields changed in Tiled are not written\n";
    return false;
  }
  for (const DescriptorEdit& edit : edits)
    out << shown << ": " << edit.key << " '" << edit.shown << "' becomes '" << edit.given << "'"
        << (edit.given != edit.value ? " (" + edit.value + ")" : std::string())
        << (dryRun ? " (--dry-run: not written)" : "") << "\n";
  // A dry run returns before the access check and the backup, so nothing on disk changes.
  if (dryRun) return true;
  if (const int denied = WriteAccess(ResolvePath(path)); denied != 0) {
    err << "orbix: " << shown << ": cannot be written (" << ErrorText(denied)
        << "); the descriptor is not changed\n";
    return false;
  }
  // The backup is taken only after write access is confirmed, so a file that cannot be written
  // gets no copy.
  if (!KeepBackupCopy(path)) {
    err << "orbix: " << shown << ".bak: the copy of the descriptor being changed cannot be "
        << "written; the descriptor is not changed\n";
    return false;
  }
  if (!WriteDescriptorLines(path, EditedDescriptorLines(lines, edits))) {
    err << "orbix: " << shown << ": cannot be written (" << LastFileFailure()
        << "); the descriptor is not changed\n";
    return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> EditedDescriptorLines(std::vector<std::string> lines,
                                               const std::vector<DescriptorEdit>& edits) {
  for (const DescriptorEdit& edit : edits) {
    // `last` equal to the size means the key is absent. `afterFields` is the place just past the
    // value line of the last recognised field key, or 0 when there is none.
    size_t last = lines.size(), afterFields = 0;
    for (size_t k = 0; k < lines.size(); k += 2) {
      // Later matches overwrite earlier ones, so `last` is the final occurrence of the key.
      if (lines[k] == edit.key) last = k;
      // The clamp covers a field key on the final line, which has no value line.
      if (IsDescriptorFieldKey(lines[k])) afterFields = std::min(k + 2, lines.size());
    }
    if (last < lines.size()) {
      // A key on the final line has its missing value line appended.
      if (last + 1 < lines.size()) lines[last + 1] = edit.value;
      else lines.push_back(edit.value);
      continue;
    }
    // A new pair goes in at a key's place, so that no later pair changes its partner.
    afterFields -= afterFields % 2;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(afterFields), {edit.key, edit.value});
  }
  return lines;
}

bool WriteDescriptorEdits(const std::vector<DescriptorEdit>& edits,
                          const std::vector<CatalogueType>& types, bool dryRun, std::ostream& out,
                          std::ostream& err) {
  // An ordered map, so the files are handled in ascending type order.
  std::map<int, std::vector<DescriptorEdit>> byType;
  for (const DescriptorEdit& edit : edits)
    if (edit.type >= 0 && edit.type < static_cast<int>(types.size()))
      byType[edit.type].push_back(edit);
  bool all = true;
  for (const auto& [type, mine] : byType) {
    const std::string& name = types[type].name;
    // The type list names the file; a name that leads out of the descriptor folder is not
    // followed for writing.
    if (name.empty() || name.find_first_of("/\\:") != std::string::npos || name == "." ||
        name == "..") {
      err << "orbix: type '" << name << "': not a plain file name; its descriptor is not "
          << "changed\n";
      all = false;
      continue;
    }
    const std::string path = DescriptorFilePath(types[type].name);
    // A failure marks the result false, but the remaining types are still written.
    if (!ChangeDescriptorFile(path, mine, dryRun, out, err)) all = false;
  }
  return all;
}
