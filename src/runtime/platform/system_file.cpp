#include "runtime/platform/system_file.h"

// Both sides keep the file as one number; only opening and closing it differ.
SystemFile::~SystemFile() { Close(); }

SystemFile::SystemFile(SystemFile&& other) noexcept : handle_(other.handle_) { other.handle_ = -1; }

SystemFile& SystemFile::operator=(SystemFile&& other) noexcept {
  if (this != &other) {
    Close();
    handle_ = other.handle_;
    other.handle_ = -1;
  }
  return *this;
}
