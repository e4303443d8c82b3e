#include "runtime/base/path_resolve.h"

#include <vector>

#include "runtime/base/ascii_case.h"
#include "runtime/platform/file_system.h"

namespace {

bool Exists(const std::string& path) { return FactsOfItself(path).kind != FileKind::kMissing; }

// "\" and "/" both separate; a run of separators counts as one.
std::string NormaliseSeparators(const std::string& path) {
  std::string out;
  out.reserve(path.size());
  for (char c : path) {
    if (c == '\\') c = '/';
    if (c == '/' && !out.empty() && out.back() == '/') continue;
    out += c;
  }
  return out;
}

std::vector<std::string> SplitComponents(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start < path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// The entry of directory whose name equals name without regard to case; when several do,
// the first in name order, so the choice never depends on the directory's internal order.
std::string FindEntryIgnoringCase(const std::string& directory, const std::string& name) {
  std::vector<std::string> entries;
  ListFolder(directory, entries);
  std::string best;
  for (const std::string& candidate : entries)
    if (EqualIgnoringCase(candidate, name) && (best.empty() || candidate < best)) best = candidate;
  return best;
}

}  // namespace

std::string ResolvePath(const std::string& path) {
  std::string written = NormaliseSeparators(path);
  if (written.empty() || Exists(written)) return written;

  std::string resolved = written.front() == '/' ? "/" : "";
  bool lookUp = true;  // once a directory is missing, nothing below it can be found
  for (const std::string& part : SplitComponents(written)) {
    std::string exact = resolved + part;
    if (lookUp && part != "." && part != ".." && !Exists(exact)) {
      std::string found = FindEntryIgnoringCase(resolved, part);
      if (found.empty()) {
        lookUp = false;
      } else {
        exact = resolved + found;
      }
    }
    resolved = exact + "/";
  }
  if (written.back() != '/') resolved.pop_back();
  return resolved;
}
