#include "app/new_game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "app/new_game_art.h"
#include "app/new_game_content.h"
#include "runtime/base/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

int Make(const std::string& folder, std::string& said) {
  std::ostringstream out, err;
  const int status = MakeNewGame(folder, out, err);
  said = err.str();
  return status;
}

// A folder holding anything, or a path that is a file, is left exactly as it was.
TEST(NewGameTest, NeverWritesWhereSomethingIs) {
  ScratchDirectory scratch;
  scratch.Put("mine/notes.txt", "keep");
  scratch.Put("plain", "a file");
  std::string said;
  EXPECT_EQ(Make(scratch.Path() + "mine", said), 2);
  EXPECT_NE(said.find("not empty"), std::string::npos) << said;
  EXPECT_EQ(
      std::distance(fs::directory_iterator(scratch.Path() + "mine"), fs::directory_iterator()), 1);
  EXPECT_EQ(Make(scratch.Path() + "plain", said), 2);
  EXPECT_EQ(scratch.Take("plain"), "a file");
  EXPECT_EQ(Make(scratch.Path() + "plain/below", said), 2);
}

TEST(NewGameTest, AnEmptyFolderOrANewOneTakesTheGame) {
  ScratchDirectory scratch;
  scratch.MakeDirectory("empty");
  std::string said;
  for (const char* folder : {"empty", "new/deeper"}) {
    ASSERT_EQ(Make(scratch.Path() + folder, said), 0) << said;
    const std::string game = scratch.Path() + folder + "/";
    for (const char* file : {"_DATA/ini.txt", "LEVELS/LEVEL1.dll", "GFX/ship.png", "SND/#SHOT.wav",
                             "maps/level1.tmx", "README.md"})
      EXPECT_TRUE(fs::is_regular_file(game + file)) << folder << " " << file;
  }
}

// The graphics list names exactly the pictures drawn, and the type list has one type more
// than the graphics list (the editor's brush, last).
TEST(NewGameTest, TypesPicturesAndListsAgree) {
  const std::vector<ArtPicture> art = DrawNewGameArt();
  const NewGameContent content = NewGameText(art);
  std::set<std::string> drawn;
  for (const ArtPicture& picture : art) {
    EXPECT_TRUE(drawn.insert(picture.file).second) << picture.file << " drawn twice";
    EXPECT_EQ(picture.argb.size(), static_cast<size_t>(picture.width) * picture.height);
  }
  const TextFileContent* types = nullptr;
  const TextFileContent* graphics = nullptr;
  for (const TextFileContent& text : content.texts) {
    if (text.path == "_DATA/types.txt") types = &text;
    if (text.path == "_DATA/gfxlist.txt") graphics = &text;
  }
  ASSERT_TRUE(types && graphics);
  ASSERT_EQ(graphics->lines.size() % 9, 0u);
  std::set<std::string> named;
  for (size_t at = 2; at < graphics->lines.size(); at += 9) named.insert(graphics->lines[at]);
  EXPECT_EQ(named, drawn);
  EXPECT_EQ(types->lines.size(), graphics->lines.size() / 9 + 1);
  EXPECT_EQ(types->lines.back(), "POINTER");
  // Every level object is of a type that has a picture, at a size of its own.
  for (const WorldFileContent& world : content.worlds) {
    for (const WorldRecord& record : world.records) {
      EXPECT_GE(record.type, 0) << world.path;
      EXPECT_LT(static_cast<size_t>(record.type), types->lines.size() - 1) << world.path;
      EXPECT_GT(record.width, 0) << world.path;
      EXPECT_GT(record.height, 0) << world.path;
    }
  }
}

}  // namespace
