/*
 * Finds a font file on Windows from the fonts the registry lists for the machine and for the user,
 * parsing each value name into a family, a style and a collection index. The requested family is
 * tried first, then "arial", then the faces shipped in a fonts folder beside the program. A
 * relative file name is resolved against the Windows fonts folder, and the path is then turned
 * into a narrow name that FreeType can open.
 */
#include "runtime/platform/font_files.h"

#include <cwctype>
#include <filesystem>
#include <vector>

#include "runtime/platform/user_folders.h"
#include "runtime/platform/windows_text.h"

namespace fs = std::filesystem;

namespace {

// One face Windows lists: "Arial Bold Italic (TrueType)" -> arialbi.ttf.
struct ListedFace {
  std::wstring family;  // lower case
  bool bold = false;
  bool italic = false;
  // FoundListed resolves a relative name against the system fonts folder.
  std::wstring file;  // a full path for a font installed for this user only
  int index = 0;      // within a collection ("Cambria & Cambria Math")
};

std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

// Cuts the suffix only when text ends with it, and reports whether it did.
bool CutSuffix(std::wstring& text, const std::wstring& suffix) {
  if (text.size() < suffix.size() ||
      text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0)
    return false;
  text.resize(text.size() - suffix.size());
  return true;
}

void AddFaces(const std::wstring& valueName, const std::wstring& file,
              std::vector<ListedFace>& faces) {
  // For example, "Cambria & Cambria Math (TrueType)" becomes "cambria & cambria math", which gives
  // face "cambria" at index 0 and face "cambria math" at index 1, both with the same file.
  std::wstring names = Lower(valueName);
  const size_t open = names.rfind(L" (");
  if (open != std::wstring::npos) names.resize(open);
  int index = 0;
  // After the last part, start moves to end + 3, which is past size, so the loop ends; a name
  // without " & " yields exactly one face.
  for (size_t start = 0; start <= names.size(); ++index) {
    size_t end = names.find(L" & ", start);
    if (end == std::wstring::npos) end = names.size();
    ListedFace face;
    face.family = names.substr(start, end - start);
    face.file = file;
    face.index = index;
    // This is tried first because cutting " italic" alone from "x bold italic" would leave the
    // family "x bold".
    if (CutSuffix(face.family, L" bold italic")) {
      face.bold = face.italic = true;
    } else if (CutSuffix(face.family, L" bold")) {
      face.bold = true;
    } else if (CutSuffix(face.family, L" italic")) {
      face.italic = true;
    } else {
      CutSuffix(face.family, L" regular");
    }
    faces.push_back(face);
    start = end + 3;
  }
}

// The fonts installed for every user and for this one.
std::vector<ListedFace> ListedFaces() {
  std::vector<ListedFace> faces;
  for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
    HKEY key;
    if (RegOpenKeyExW(root, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", 0, KEY_READ,
                      &key) != ERROR_SUCCESS)
      continue;
    for (DWORD i = 0;; ++i) {
      wchar_t name[512];
      wchar_t data[MAX_PATH + 1];
      // One wchar_t is held back so the data can be terminated below, since the registry need not
      // store a terminator.
      DWORD nameLength = 512, dataBytes = sizeof data - sizeof(wchar_t), type = 0;
      const LONG result = RegEnumValueW(key, i, name, &nameLength, nullptr, &type,
                                        reinterpret_cast<BYTE*>(data), &dataBytes);
      if (result == ERROR_NO_MORE_ITEMS) break;
      // Values of other types, or values too long for the buffers, are skipped and the enumeration
      // goes on.
      if (result != ERROR_SUCCESS || type != REG_SZ) continue;
      data[dataBytes / sizeof(wchar_t)] = L'\0';
      AddFaces(std::wstring(name, nameLength), data, faces);
    }
    RegCloseKey(key);
  }
  return faces;
}

fs::path FontsFolder() {
  wchar_t windows[MAX_PATH + 1];
  const UINT length = GetWindowsDirectoryW(windows, MAX_PATH + 1);
  // A length over MAX_PATH is the size the buffer would need, so the buffer was too small.
  if (length == 0 || length > MAX_PATH) return {};
  return fs::path(std::wstring(windows, length)) / L"Fonts";
}

// FreeType opens its files by narrow name, which Windows takes in the system code page:
// a path that does not fit it is given by its short (8.3) name, where the disk keeps one.
std::string ForFreeType(const fs::path& path) {
  const std::wstring wide = path.wstring();
  bool plain = true;
  for (wchar_t c : wide) plain = plain && c < 0x80;
  if (plain) return NarrowText(wide);
  wchar_t shortPath[MAX_PATH + 1];
  const DWORD length = GetShortPathNameW(wide.c_str(), shortPath, MAX_PATH + 1);
  // When no short name is available, the narrow form of the full path is returned.
  if (length == 0 || length > MAX_PATH) return NarrowText(wide);
  return NarrowText(shortPath, length);
}

// The face of the family closest to the style asked for; FreeType makes up a missing bold
// or italic.
const ListedFace* Closest(const std::vector<ListedFace>& faces, const std::wstring& family,
                          bool bold, bool italic) {
  const ListedFace* best = nullptr;
  int bestScore = -1;
  for (const ListedFace& face : faces) {
    if (face.family != family) continue;
    // Bold counts 2 and italic counts 1, so the right weight beats the right slant: asking for
    // bold italic, a bold face scores 2 and an italic face scores 1.
    const int score = (face.bold == bold ? 2 : 0) + (face.italic == italic ? 1 : 0);
    // The strict comparison keeps the first listed face when scores tie.
    if (score > bestScore) {
      best = &face;
      bestScore = score;
    }
  }
  return best;
}

bool FoundListed(const std::vector<ListedFace>& faces, const std::wstring& family, bool bold,
                 bool italic, FontFile& file) {
  const ListedFace* face = Closest(faces, family, bold, italic);
  if (!face) return false;
  fs::path path = face->file;
  if (path.is_relative()) path = FontsFolder() / path;
  std::error_code code;
  // A listed file that is missing counts as not found, so the search moves on to the next family.
  if (!fs::is_regular_file(path, code)) return false;
  file.path = ForFreeType(path);
  file.index = face->index;
  return true;
}

// The free font that comes with the game, in fonts\ beside orbix.exe.
bool FoundBundled(bool bold, bool italic, FontFile& file) {
  const wchar_t* style = bold && italic ? L"BoldItalic"
                         : bold         ? L"Bold"
                         : italic       ? L"Italic"
                                        : L"Regular";
  const fs::path folder = ProgramFile().parent_path() / L"fonts";
  std::error_code code;
  for (const std::wstring& name : {L"LiberationSans-" + std::wstring(style) + L".ttf",
                                   std::wstring(L"LiberationSans-Regular.ttf")}) {
    if (!fs::is_regular_file(folder / name, code)) continue;
    file.path = ForFreeType(folder / name);
    file.index = 0;
    return true;
  }
  return false;
}

}  // namespace

bool FindFontFile(const std::string& family, bool bold, bool italic, FontFile& file) {
  // The registry is read once per call and shared by both listed lookups.
  const std::vector<ListedFace> faces = ListedFaces();
  if (!family.empty() && FoundListed(faces, Lower(WideText(family)), bold, italic, file))
    return true;
  if (FoundListed(faces, L"arial", bold, italic, file)) return true;
  return FoundBundled(bold, italic, file);
}
