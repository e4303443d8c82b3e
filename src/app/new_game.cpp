#include "app/new_game.h"

#include <cerrno>
#include <cstring>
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
#include "runtime/platform/system_file.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMade = 0;
constexpr int kWriteFailed = 1;
constexpr int kNothingWritten = 2;

// The folder must be new or empty: a game is never mixed into files that are there.
bool FolderFree(const fs::path& folder, std::ostream& err) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(folder, error);
  if (!fs::exists(status)) return true;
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

// The highest of the folders above `folder` (itself excluded) that are not there yet:
// made for the game, and taken away again should it fail. Empty when all are there.
fs::path FirstMissingAbove(const fs::path& folder) {
  fs::path missing;
  std::error_code error;
  for (fs::path above = folder.parent_path(); !above.empty() && above != above.parent_path();
       above = above.parent_path()) {
    if (fs::exists(fs::symlink_status(above, error))) break;
    missing = above;
  }
  return missing;
}

std::string Reason(int number) { return number != 0 ? std::strerror(number) : "no reason given"; }

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::error_code error;
  fs::create_directories(FilesystemPath(path).parent_path(), error);
  std::ofstream out(FilesystemPath(path), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  return !out.fail() && !bytes.empty();
}

std::vector<uint8_t> TextBytes(const std::string& text) { return {text.begin(), text.end()}; }

bool WriteLines(const std::string& path, const std::vector<std::string>& lines) {
  std::error_code error;
  fs::create_directories(FilesystemPath(path).parent_path(), error);
  TextFile file = TextFile::Create(path);
  if (!file) return false;
  for (const std::string& line : lines) file.WriteLine(line);
  return file.Close();
}

// Writes everything into the current directory, which is the new game's folder.
bool WriteGame(std::ostream& err) {
  // The reason is the system's, taken before anything else can change it (a full disk, no
  // inodes left).
  auto failed = [&](const std::string& path) {
    err << "orbix: " << path << ": cannot be written (" << Reason(errno) << ")\n";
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
  fs::path target = FilesystemPath(folder).lexically_normal();
  if (target.filename().empty()) target = target.parent_path();  // "game/"
  if (!FolderFree(target, err)) return kNothingWritten;
  // The game is made in a folder of its own beside the one asked for and renamed into place
  // once whole: a failure leaves nothing, and a second try finds the folder as it was.
  const fs::path made = FirstMissingAbove(fs::absolute(target));
  std::error_code error;
  const fs::path parent = fs::absolute(target).parent_path();
  auto cleanUp = [&](const fs::path& building) {
    std::error_code ignored;
    if (!building.empty()) fs::remove_all(building, ignored);
    if (!made.empty()) fs::remove_all(made, ignored);
  };
  fs::create_directories(parent, error);
  if (error) {
    err << "orbix: " << folder << ": cannot be made (" << error.message() << "); nothing written\n";
    cleanUp({});
    return kNothingWritten;
  }
  const fs::path building = parent / ("." + target.filename().string() + ".new-game-" +
                                      std::to_string(ProcessNumber()));
  fs::remove_all(building, error);
  if (!fs::create_directory(building, error) || error) {
    err << "orbix: " << folder << ": cannot be made (" << error.message() << "); nothing written\n";
    cleanUp({});
    return kNothingWritten;
  }
  bool written = false;
  {
    const DirectoryVisit inside(building);
    if (!inside.entered()) {
      err << "orbix: " << folder << ": cannot be entered (" << inside.failure() << ")\n";
    } else {
      errno = 0;
      written = WriteGame(err);
    }
  }
  if (written) {
    // An empty folder that was there gives way to the whole game.
    std::error_code absent;
    if (fs::exists(fs::symlink_status(target, absent))) fs::remove(target, error);
    if (!error) fs::rename(building, target, error);
    if (error) {
      err << "orbix: " << folder << ": the new game cannot be put in place (" << error.message()
          << ")\n";
      written = false;
    }
  }
  if (!written) {
    cleanUp(building);
    err << "orbix: no new game in " << folder << ": nothing of it is left\n";
    return kWriteFailed;
  }
  out << "A new game is in " << folder << ": start it with  orbix " << folder
      << "  (its README.md says what each file holds)\n";
  return kMade;
}
