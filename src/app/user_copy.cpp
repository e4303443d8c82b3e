#include "app/user_copy.h"

#include <cerrno>
#include <ostream>
#include <system_error>

#include "app/copy_manifest.h"
#include "runtime/base/whole_file.h"
#include "runtime/platform/user_folders.h"
#include "runtime/platform/file_system.h"

namespace fs = std::filesystem;

namespace {

// Written last, so a copy cut short is completed at the next start.
constexpr const char* kVersionStamp = ".orbix-version";
constexpr const char* kManifest = ".orbix-manifest";
constexpr const char* kNewSuffix = ".new";
// Held by the start that makes or updates the copy; the others wait for it.
constexpr const char* kLock = ".orbix-lock";

std::string ReadStamp(const fs::path& copy) {
  std::string text, reason;
  if (!ReadWholeFile((copy / kVersionStamp).string(), 4 * kKibibyte, text, reason)) return {};
  return text.substr(0, text.find('\n'));
}

std::string Quoted(const fs::path& path) {
  std::string quoted = "'";
  quoted += path.string();
  quoted += '\'';
  return quoted;
}

bool WriteStamp(const fs::path& copy, const std::string& version, std::string& error) {
  std::string reason;
  if (ReplaceFile((copy / kVersionStamp).string(), version + "\n", LinkAtTarget::kReplace, reason))
    return true;
  error = "cannot write " + Quoted(copy / kVersionStamp) + ": " + reason;
  return false;
}

// The reason of a failed file system call on `path`, a full disk named.
std::string Reason(const std::error_code& code, const fs::path& path) {
  if (code.category() == std::generic_category() || code.category() == std::system_category())
    return FileFailureReason(code.value(), path.string());
  return code.message();
}

// Holds the copy's lock for as long as it lives: two starts at once (a double click) would
// otherwise copy over each other.
class CopyLock {
 public:
  CopyLock(const fs::path& copy, std::ostream& notices, std::string& error) {
    const fs::path file = copy / kLock;
    file_ = SystemFile::OpenToLock(file.string());
    if (!file_.IsOpen()) {
      error = "cannot open " + Quoted(file) + ": " + FileFailureReason(errno, file.string());
      return;
    }
    if (file_.Lock(false)) return;
    notices << "orbix: waiting for another orbix to finish the copy in " << copy.string() << "\n";
    if (!file_.Lock(true)) {
      error = "cannot lock " + Quoted(file) + ": " + FileFailureReason(errno, file.string());
      file_.Close();
    }
  }
  CopyLock(const CopyLock&) = delete;
  CopyLock& operator=(const CopyLock&) = delete;

  bool Held() const { return file_.IsOpen(); }

 private:
  SystemFile file_;
};

// Copies through a new file renamed into place, so a copy that fails never leaves half a
// file where the player's or the old one was. The copy is the player's to change, even
// when the installed file is read-only.
bool CopyInPlace(const fs::path& from, const fs::path& to, std::string& error) {
  std::string reason;
  SystemFile source = OpenRegularFile(from.string(), kLargestCopiedFile, reason);
  if (!source.IsOpen()) {
    error = "cannot copy " + Quoted(from) + " to " + Quoted(to) + ": " + reason;
    return false;
  }
  FileReplacement replacement;
  bool ok = replacement.Begin(to.string(), LinkAtTarget::kReplace, reason);
  char buffer[1 << 16];
  while (ok) {
    const long long n = source.Read(buffer, sizeof buffer);
    if (n <= 0) {
      if (n < 0) {
        error = "cannot read " + Quoted(from) + ": " + FileFailureReason(errno, from.string());
        return false;
      }
      break;
    }
    if (!replacement.Write(std::string_view(buffer, static_cast<size_t>(n)))) break;
  }
  source.Close();
  if (ok && replacement.Commit(reason)) {
    std::error_code code;
    fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add,
                    code);
    return true;
  }
  error = "cannot write " + Quoted(to) + ": " + reason;
  return false;
}

class CopyUpdate {
 public:
  CopyUpdate(const fs::path& installed, const fs::path& copy, std::ostream& notices)
      : installed_(installed),
        copy_(copy),
        notices_(notices),
        previous_(ReadCopyManifest(copy / kManifest)) {}

  // Walks the installed tree; stops at the first file or directory that fails.
  bool Run(std::string& error) {
    std::error_code code;
    fs::create_directories(copy_, code);
    if (code) {
      error = "cannot create " + Quoted(copy_) + ": " + Reason(code, copy_);
      return false;
    }
    fs::path last = installed_;
    fs::recursive_directory_iterator it(installed_, code), end;
    for (; !code && it != end; it.increment(code)) {
      last = it->path();
      if (!Visit(*it, error)) return false;
    }
    if (code) {
      error = "cannot read " + Quoted(last) + ": " + Reason(code, last);
      return false;
    }
    return WriteCopyManifest(copy_ / kManifest, next_, error);
  }

 private:
  bool Visit(const fs::directory_entry& entry, std::string& error) {
    std::error_code code;
    const fs::path relative = entry.path().lexically_relative(installed_);
    const fs::path target = copy_ / relative;
    if (entry.is_directory(code)) {
      fs::create_directories(target, code);
      if (!code) return true;
      error = "cannot create " + Quoted(target) + ": " + Reason(code, target);
      return false;
    }
    if (!entry.is_regular_file(code)) return true;
    return Update(entry.path(), relative.generic_string(), target, error);
  }

  bool Update(const fs::path& source, const std::string& key, const fs::path& target,
              std::string& error) {
    std::string reason;
    const std::optional<FileFingerprint> shipped = FingerprintFile(source, reason);
    if (!shipped) {
      error = "cannot read " + Quoted(source) + ": " + reason;
      return false;
    }
    std::error_code code;
    if (fs::exists(target, code)) {
      // Anything but a regular file there (a FIFO, a folder) is the player's, and kept.
      const std::optional<FileFingerprint> present = FingerprintFile(target, reason);
      if (present && *present == *shipped) {
        next_[key] = *shipped;
        return true;
      }
      const auto before = previous_.find(key);
      const bool untouched = present && before != previous_.end() && before->second == *present;
      if (!untouched) {
        // Recorded as the version it would have been, so taking the ".new" file over
        // makes it the player's unchanged copy again.
        const fs::path beside = FilesystemPath(target.string() + kNewSuffix);
        if (!CopyInPlace(source, beside, error)) return false;
        notices_ << "orbix: kept your changed " << target.string() << "; this version's file is "
                 << beside.string() << "\n";
        next_[key] = *shipped;
        return true;
      }
    }
    if (!CopyInPlace(source, target, error)) return false;
    next_[key] = *shipped;
    return true;
  }

  const fs::path installed_;
  const fs::path copy_;
  std::ostream& notices_;
  const CopyManifest previous_;
  CopyManifest next_;
};

}  // namespace

fs::path UserDataHome() {
  std::string why;
  return DataHome(why);
}

fs::path PrepareUserCopy(const fs::path& installed, const std::string& version, std::string& error,
                         std::ostream& notices) {
  std::string why;
  const fs::path home = DataHome(why);
  if (home.empty()) {
    error = why + ": no place for the game's own copy";
    return {};
  }
  const fs::path copy = home / "orbix";
  if (ReadStamp(copy) == version) return copy;
  std::error_code code;
  fs::create_directories(copy, code);
  if (code) {
    error = "cannot create " + Quoted(copy) + ": " + Reason(code, copy);
    return {};
  }
  const CopyLock lock(copy, notices, error);
  if (!lock.Held()) return {};
  // Another start may have finished the copy while this one waited.
  if (ReadStamp(copy) == version) return copy;
  CopyUpdate update(installed, copy, notices);
  if (!update.Run(error) || !WriteStamp(copy, version, error)) return {};
  return copy;
}
