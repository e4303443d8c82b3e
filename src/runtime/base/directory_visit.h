#pragma once
// The engine builds every path from the working directory, so a command that works on another
// data set enters its folder for a while and must come back, whatever way it ends.
#include <filesystem>
#include <string>
#include <system_error>

class DirectoryVisit {
 public:
  explicit DirectoryVisit(const std::filesystem::path& directory) {
    previous_ = std::filesystem::current_path(error_);
    if (!error_) std::filesystem::current_path(directory, error_);
    entered_ = !error_;
  }
  ~DirectoryVisit() {
    std::error_code ignored;
    if (entered_) std::filesystem::current_path(previous_, ignored);
  }
  DirectoryVisit(const DirectoryVisit&) = delete;
  DirectoryVisit& operator=(const DirectoryVisit&) = delete;

  bool entered() const { return entered_; }
  // Why the folder could not be entered; empty once entered.
  std::string failure() const { return entered_ ? std::string() : error_.message(); }

 private:
  std::filesystem::path previous_;
  std::error_code error_;
  bool entered_ = false;
};
