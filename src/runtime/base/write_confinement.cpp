/*
 * Decides where files may be written. A process-wide root is kept under a mutex, and a per-thread
 * root, when one is set, takes its place for that thread only. ThreadWriteConfinement saves the
 * thread's earlier setting and restores it, so these confinements nest. WriteRefusal checks the
 * name, then the kind of file or link at the path, then finds the nearest existing folder above
 * the file and tests that it lies within the root. MayWriteFile applies this to the current root
 * and reports each refusal on standard error.
 */
#include "runtime/base/write_confinement.h"

#include <cstdio>
#include <mutex>
#include <utility>

#include "runtime/platform/file_system.h"

namespace {

std::mutex& RootLock() {
  static std::mutex lock;
  return lock;
}

std::string& Root() {
  static std::string root;
  return root;
}

// Requires the root as a prefix followed by "/": "/data/x" lies within "/data", but "/database"
// does not. A root of "/" contains every path.
bool LiesWithin(const std::string& root, const std::string& real) {
  if (real == root) return true;
  if (root == "/") return true;
  return real.size() > root.size() && real.compare(0, root.size(), root) == 0 &&
         real[root.size()] == '/';
}

void SplitName(const std::string& path, std::string* directory, std::string* name) {
  *directory = FolderOf(path);
  *name = NameOf(path);
}

// The root of the thread's own confinement, when it has one.
thread_local bool threadConfined = false;
thread_local std::string threadRoot;

std::string RealRoot(const std::string& directory) {
  std::string real = directory.empty() ? std::string() : RealPath(directory);
  // A directory that cannot be resolved confines to nothing rather than to everything.
  if (!directory.empty() && real.empty()) real = "/nonexistent-data-directory";
  return real;
}

}  // namespace

void ConfineWritesTo(const std::string& directory) {
  const std::string real = RealRoot(directory);
  std::lock_guard<std::mutex> hold(RootLock());
  Root() = real;
}

std::string WriteConfinementRoot() {
  // The thread's own root needs no lock because it is thread_local, and it wins over the global
  // root.
  if (threadConfined) return threadRoot;
  std::lock_guard<std::mutex> hold(RootLock());
  return Root();
}

ThreadWriteConfinement::ThreadWriteConfinement(const std::string& directory)
    : hadBefore_(threadConfined), before_(threadRoot) {
  threadRoot = RealRoot(directory);
  threadConfined = true;
}

ThreadWriteConfinement::~ThreadWriteConfinement() {
  threadConfined = hadBefore_;
  threadRoot = before_;
}

std::string WriteRefusal(const std::string& root, const std::string& path) {
  std::string directory, name;
  SplitName(path, &directory, &name);
  if (name.empty() || name == "." || name == "..") return "it names a folder, not a file";

  // Looked up without following a link, so a link at the file is judged by where it leads.
  const FileKind kind = FactsOfItself(path).kind;
  const bool exists = kind != FileKind::kMissing;
  if (kind == FileKind::kLink) {
    const std::string target = RealPath(path);
    if (target.empty()) return "it is a link that leads nowhere";
    if (!root.empty() && !LiesWithin(root, target))
      return std::string("it is a link that leads outside ").append(root);
    const FileKind linked = FactsOf(path).kind;
    if (linked != FileKind::kMissing && linked != FileKind::kRegular)
      return "it is a link to something that is not a regular file";
  } else if (exists && kind != FileKind::kRegular) {
    return "it is not a regular file";
  }
  if (root.empty()) return {};
  // Where the folder is missing, the part of it that exists tells where it would be: below
  // a missing folder nothing can be made, and ".." cannot climb out of one.
  std::string existing = directory;
  std::string realDirectory = RealPath(existing);
  // Climbs past missing folders. For "/data/new/sub/f.txt" where "new" is missing, "/data/new/sub"
  // and then "/data/new" fail to resolve, so "/data" is the folder tested against the root.
  while (realDirectory.empty()) {
    std::string directoryAbove, ignored;
    SplitName(existing, &directoryAbove, &ignored);
    existing = std::move(directoryAbove);
    realDirectory = RealPath(existing);
    if (realDirectory.empty() && (existing == "." || existing == "/")) return {};
  }
  if (!LiesWithin(root, realDirectory)) return std::string("its folder lies outside ").append(root);
  return {};
}

bool MayWriteFile(const std::string& path) {
  const std::string reason = WriteRefusal(WriteConfinementRoot(), path);
  if (reason.empty()) return true;
  std::fprintf(stderr, "orbix: not writing %s: %s\n", path.c_str(), reason.c_str());
  return false;
}
