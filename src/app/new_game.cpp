#include "app/new_game.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "app/new_game_art.h"
#include "app/new_game_content.h"
#include "app/new_game_sounds.h"
#include "interchange/descriptor_types.h"
#include "interchange/tiled_commands.h"
#include "runtime/base/directory_visit.h"
#include "runtime/base/text_file.h"
#include "runtime/screen/png_writer.h"
#include "world/world_files.h"
#include "runtime/platform/file_system.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMade = 0;
constexpr int kWriteFailed = 1;
constexpr int kNothingWritten = 2;

// The folder must be new or empty: a game is never mixed into files that are there.
bool TakeFolder(const fs::path& folder, std::ostream& err) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(folder, error);
  if (fs::exists(status)) {
    if (!fs::is_directory(status)) {
      err << "orbix: " << folder.string() << ": is there and is not a folder; nothing written\n";
      return false;
    }
    if (!fs::is_empty(folder, error) || error) {
      err << "orbix: " << folder.string()
          << ": the folder is not empty; a new game goes into a new or empty folder; "
             "nothing written\n";
      return false;
    }
    return true;
  }
  fs::create_directories(folder, error);
  if (error) {
    err << "orbix: " << folder.string() << ": cannot be made (" << error.message()
        << "); nothing written\n";
    return false;
  }
  return true;
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::error_code error;
  fs::create_directories(FilesystemPath(path).parent_path(), error);
  std::ofstream out(FilesystemPath(path), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return !out.fail() && !bytes.empty();
}

std::vector<uint8_t> TextBytes(const std::string& text) { return {text.begin(), text.end()}; }

bool WriteLines(const std::string& path, const std::vector<std::string>& lines) {
  std::error_code error;
  fs::create_directories(FilesystemPath(path).parent_path(), error);
  const int file = CreateTextFile(-1, path);
  if (!file) return false;
  for (const std::string& line : lines) WriteTextLine(file, line);
  return CloseTextFile(file) != 0;
}

// Writes everything into the current directory, which is the new game's folder.
bool WriteGame(std::ostream& err) {
  auto failed = [&](const std::string& path) {
    err << "orbix: " << path << ": cannot be written\n";
    return false;
  };
  const std::vector<ArtPicture> art = DrawNewGameArt();
  for (const ArtPicture& picture : art) {
    const std::string path = "GFX/" + picture.file;
    if (!WriteBytes(path, EncodePng(picture.width, picture.height, picture.argb)))
      return failed(path);
  }
  for (const SoundFile& sound : MakeNewGameSounds())
    if (!WriteBytes("SND/" + sound.file, sound.bytes)) return failed("SND/" + sound.file);
  const NewGameContent content = NewGameText(art);
  for (const TextFileContent& text : content.texts)
    if (!WriteLines(text.path, text.lines)) return failed(text.path);
  for (const WorldFileContent& world : content.worlds) {
    std::error_code error;
    fs::create_directories(FilesystemPath(world.path).parent_path(), error);
    if (!WriteWorldRecords(world.path, world.records)) return failed(world.path);
  }
  std::error_code error;
  fs::create_directories("maps", error);
  // The export reads the data set just written, as the game will.
  std::ostringstream exportNotes;
  for (const auto& [level, map] : content.maps) {
    if (ExportTiledMap({level, map, "."}, exportNotes) != 0) {
      err << exportNotes.str();
      return failed(map);
    }
  }
  // The exports named the first map (the title) in the Tiled session; the game's README
  // says the project opens with level 1.
  const std::string session = std::string("maps/") + kTiledSessionFile;
  if (!WriteBytes(session, TextBytes(TiledSessionText("level1.tmx")))) return failed(session);
  return true;
}

}  // namespace

int MakeNewGame(const std::string& folder, std::ostream& out, std::ostream& err) {
  if (folder.empty()) {
    err << "orbix: --new-game needs a folder\n";
    return kNothingWritten;
  }
  if (!TakeFolder(FilesystemPath(folder), err)) return kNothingWritten;
  bool written = false;
  {
    const DirectoryVisit inside(FilesystemPath(folder));
    if (!inside.entered()) {
      err << "orbix: " << folder << ": cannot be entered (" << inside.failure() << ")\n";
      return kWriteFailed;
    }
    written = WriteGame(err);
  }
  if (!written) {
    err << "orbix: the new game in " << folder << " is not complete\n";
    return kWriteFailed;
  }
  out << "A new game is in " << folder << ": start it with  orbix " << folder
      << "  (its README.md says what each file holds)\n";
  return kMade;
}
