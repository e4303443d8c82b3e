#include "app/user_copy.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <system_error>

#include "app/copy_manifest.h"

namespace fs = std::filesystem;

namespace {

// Written last, so a copy cut short is completed at the next start.
constexpr const char* kVersionStamp = ".orbix-version";
constexpr const char* kManifest = ".orbix-manifest";
constexpr const char* kNewSuffix = ".new";

std::string ReadStamp(const fs::path& copy) {
  std::ifstream in(copy / kVersionStamp);
  std::string version;
  std::getline(in, version);
  return version;
}

bool WriteStamp(const fs::path& copy, const std::string& version, std::string& error) {
  std::ofstream out(copy / kVersionStamp, std::ios::trunc);
  out << version << "\n";
  if (out.flush()) return true;
  error = "cannot write '" + (copy / kVersionStamp).string() + "'";
  return false;
}

std::string Quoted(const fs::path& path) {
  std::string quoted = "'";
  quoted += path.string();
  quoted += '\'';
  return quoted;
}

// Copies through a temporary file renamed into place, so a copy that fails never leaves
// half a file where the player's or the old one was. The copy is the player's to change,
// even when the installed file is read-only.
bool CopyInPlace(const fs::path& from, const fs::path& to, std::string& error) {
  const fs::path temporary = to.string() + ".orbix-tmp";
  std::error_code code;
  fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, code);
  if (code) {
    error = "cannot copy " + Quoted(from) + " to " + Quoted(to) + ": " + code.message();
    fs::remove(temporary, code);
    return false;
  }
  fs::permissions(temporary, fs::perms::owner_read | fs::perms::owner_write,
                  fs::perm_options::add, code);
  if (!code) fs::rename(temporary, to, code);
  if (!code) return true;
  error = "cannot write " + Quoted(to) + ": " + code.message();
  fs::remove(temporary, code);
  return false;
}

class CopyUpdate {
 public:
  CopyUpdate(const fs::path& installed, const fs::path& copy, std::ostream& notices)
      : installed_(installed), copy_(copy), notices_(notices),
        previous_(ReadCopyManifest(copy / kManifest)) {}

  // Walks the installed tree; stops at the first file or directory that fails.
  bool Run(std::string& error) {
    std::error_code code;
    fs::create_directories(copy_, code);
    if (code) {
      error = "cannot create " + Quoted(copy_) + ": " + code.message();
      return false;
    }
    fs::path last = installed_;
    fs::recursive_directory_iterator it(installed_, code), end;
    for (; !code && it != end; it.increment(code)) {
      last = it->path();
      if (!Visit(*it, error)) return false;
    }
    if (code) {
      error = "cannot read " + Quoted(last) + ": " + code.message();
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
      error = "cannot create " + Quoted(target) + ": " + code.message();
      return false;
    }
    if (!entry.is_regular_file(code)) return true;
    return Update(entry.path(), relative.generic_string(), target, error);
  }

  bool Update(const fs::path& source, const std::string& key, const fs::path& target,
              std::string& error) {
    errno = 0;
    const std::optional<FileFingerprint> shipped = FingerprintFile(source);
    if (!shipped) {
      error = "cannot read " + Quoted(source) + ": " +
              std::error_code(errno ? errno : EIO, std::generic_category()).message();
      return false;
    }
    std::error_code code;
    if (fs::exists(target, code)) {
      const std::optional<FileFingerprint> present = FingerprintFile(target);
      if (present && *present == *shipped) {
        next_[key] = *shipped;
        return true;
      }
      const auto before = previous_.find(key);
      const bool untouched = present && before != previous_.end() && before->second == *present;
      if (!untouched) {
        // Recorded as the version it would have been, so taking the ".new" file over
        // makes it the player's unchanged copy again.
        const fs::path beside = target.string() + kNewSuffix;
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
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && fs::path(xdg).is_absolute()) return xdg;
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / ".local" / "share";
  return {};
}

fs::path PrepareUserCopy(const fs::path& installed, const std::string& version,
                         std::string& error, std::ostream& notices) {
  const fs::path home = UserDataHome();
  if (home.empty()) {
    error = "neither XDG_DATA_HOME nor HOME is set: no place for the game's own copy";
    return {};
  }
  const fs::path copy = home / "orbix";
  if (ReadStamp(copy) == version) return copy;
  CopyUpdate update(installed, copy, notices);
  if (!update.Run(error) || !WriteStamp(copy, version, error)) return {};
  return copy;
}
