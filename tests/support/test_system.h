#pragma once
// What the tests ask of the operating system beyond the program's own seam
// (src/runtime/platform): a POSIX side and a Windows side, one file each. Paths are the
// program's notation, UTF-8 with "/" separators. What a system has not (a FIFO, a file size
// limit, a second user) is a false or an empty answer there; the tests that need it are left
// out of that system's run (tests/windows_left_out.txt says which and why).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

// The environment of this process, which the program and SDL read.
void SetVariable(const std::string& name, const std::string& value);
void UnsetVariable(const std::string& name);
// The variables that point the player's settings folder and the per-user copy of the game
// elsewhere: XDG_CONFIG_HOME and XDG_DATA_HOME, on Windows APPDATA and LOCALAPPDATA.
extern const char kSettingsHomeVariable[];
extern const char kDataHomeVariable[];

// A new folder of its own under the system's temporary folder, named from `prefix`; empty
// when none could be made.
std::string MakeScratchFolder(const std::string& prefix);

// A FIFO at the path; false where the system has none.
bool MakeFifo(const std::string& path);
// A symbolic link at `link` to `target`, as written; false when the system refuses.
bool MakeLink(const std::string& target, const std::string& link);
// chmod: on Windows only the owner's write bit counts, as the read-only attribute.
bool SetFileMode(const std::string& path, unsigned mode);

// Files this process writes stop at `bytes` (a full disk played cheaply) until the limit is
// lifted; false where the system has no such limit.
bool LimitFileSize(std::uint64_t bytes);
void LiftFileSizeLimit();

// A small disk of its own (tmpfs) mounted on the existing folder; false where that cannot be.
bool MountSmallDisk(const std::string& folder, unsigned kibibytes);
void UnmountDisk(const std::string& folder);

// Whether this process may do anything (root): file permissions do not bind it.
bool RunningAsRoot();
// Runs body in a child process as a user who is not root, when this process is root;
// otherwise as the user it is. Body's result, 0 to 254; 255 when root could not be given up,
// -1 when the child did not end normally.
int RunAsUnprivilegedUser(const std::function<int()>& body);
// Makes the path and everything under it belong to that user (when this process is root).
void GiveToUnprivilegedUser(const std::string& path);

// Several processes at once, each running body; how many of them returned 0. Where the
// system cannot copy a running process (Windows) none runs, and the answer is -1.
int RunInProcessesAtOnce(int count, const std::function<int()>& body);

// Ends this process with a failure should it still run after `seconds` (a test that could
// wait for ever fails instead of hanging).
void EndTestProcessAfter(unsigned seconds);

// The shared library that encodes Ogg Vorbis (libvorbisenc), its functions found by name;
// null when it is not there.
void* OpenVorbisEncoderLibrary();
void* LibraryFunction(void* library, const char* name);
void CloseLibrary(void* library);

// The file's permission bits (on Windows 0444 or 0666, by the read-only attribute).
unsigned FileMode(const std::string& path);
// The file's last change becomes `seconds` after 1970.
bool SetModifiedTime(const std::string& path, std::int64_t seconds);

// The path as the program spells it to the player where it names a file of the system:
// "\" for "/" on Windows, as it is.
inline std::string SystemSpelling(const std::string& path) {
  return std::filesystem::path(path).make_preferred().string();
}
