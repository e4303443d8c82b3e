#pragma once
// A small data set that a test writes and then breaks in one place: four types (ROCK,
// BUTTON, a warp button, SHIP, the player's ship, and POINTER), their pictures,
// descriptors, sounds and music, the title level, level 1 with the warp button and the
// ship, and level -1 that it reaches.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "config/config_files.h"
#include "runtime/base/scratch_directory.h"
#include "runtime/screen/picture_files.h"
#include "runtime/sound/protracker_song.h"
#include "runtime/sound/wave_bytes.h"
#include "world/object_ids.h"

inline std::string Bytes(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Lines joined with CR LF, each ended by one.
inline std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

inline std::string GraphicsRecord(const std::string& picture, int index) {
  return Lines({"OBJECT GFXBUFFER", "{", picture, "}", "OBJECT NAME", "{",
                "TILE" + std::to_string(index), "}", " "});
}

// One world record: type, x, y, width, height, layer.
inline std::vector<std::string> TileRecord(int type, int layer = 0) {
  return {"TILE", std::to_string(type), "10", "20", "32", "32", std::to_string(layer)};
}

inline std::string World(const std::vector<std::vector<std::string>>& records) {
  std::vector<std::string> lines;
  for (const auto& record : records) lines.insert(lines.end(), record.begin(), record.end());
  lines.push_back("ENGINETILEINFOEND");
  return Lines(lines);
}

class SmallDataSet {
 public:
  SmallDataSet() {
    Put("_DATA/ini.txt", KeyedText({{"DEFAULTINISCRIPT", "_DATA\\app.txt"}}));
    Put("_DATA/app.txt", KeyedText({{"NAME", "small"},
                                    {"WINDOWMODE", "1"},
                                    {"WIDTH", "640"},
                                    {"HEIGHT", "400"},
                                    {"RESBASEW", "640"},
                                    {"RESBASEH", "400"},
                                    {"APPINIFILE", "_DATA\\paths.txt"}}));
    Put("_DATA/paths.txt", KeyedText({{"GFXPATH", "GFX\\"},
                                      {"SNDPATH", "SND\\"},
                                      {"MAPENV", "_DATA\\map.txt"},
                                      {"DEVELOPEPATH", "DEV\\"},
                                      {"DESCRIPTOR", "TYPES\\"},
                                      {"TILEINI", "_DATA\\types.txt"},
                                      {"GUIINI", "_DATA\\gui.txt"},
                                      {"CODECS", "_DATA\\codecs.txt"},
                                      {"THEGAME", "LEVELS\\LEVEL"}}));
    // The levels have no background: a clear colour keeps them from leaving trails.
    Put("_DATA/map.txt", KeyedText({{"TILEFILE", "_DATA\\gfxlist.txt"},
                                    {"WORLDMODE", "FREE"},
                                    {"WORLDOBJECTS", "3"},
                                    {"CLEARCOLOUR", "0,0,40"}}));
    Put("_DATA/codecs.txt",
        KeyedText({{"GFXCODEC", ".png"}, {"SOUNDCODEC", ".wav"}, {"MUSICCODEC", ".mod"}}));
    Put("_DATA/gui.txt", KeyedText({{"GUIOBJECTSIZE", "48"}}));
    Put("_DATA/types.txt", Lines({"ROCK", "BUTTON", "SHIP", "POINTER"}));
    Put("TYPES/ROCK.dll", Lines({"worldFTileTransparency", "255"}));
    // A button's contacts need a step: the global gravity gives one that does not move it.
    Put("TYPES/BUTTON.dll", Lines({"worldFTileID", std::to_string(object_id::kWarpButton),
                                   "worldFTileGlobalGravity", "1"}));
    Put("TYPES/SHIP.dll",
        Lines({"worldFTilePlayerID", "1", "worldFTileID", std::to_string(object_id::kPlayerShip),
               "worldFTileCollision", "1"}));
    Put("TYPES/POINTER.dll", Lines({"worldFTileTransparency", "255"}));
    Put("_DATA/gfxlist.txt",
        GraphicsRecord("rock", 0) + GraphicsRecord("button", 1) + GraphicsRecord("ship", 2));
    Put("GFX/rock.png", Picture());
    Put("GFX/button.png", Picture());
    Put("GFX/ship.png", Picture());
    for (const char* effect : {"#SHOT", "#EXPLOSION", "#ENEMY"})
      Put(std::string("SND/") + effect + ".wav", Bytes(MonoWave(22050, Ramp(64, 10))));
    for (const char* level : {"0", "1", "-1"})
      Put(std::string("SND/") + level + ".mod", Bytes(ProTrackerSong(428)));
    Put("LEVELS/LEVEL0.dll", World({TileRecord(0)}));
    Put("LEVELS/LEVEL1.dll", World({TileRecord(0), TileRecord(1, 3), TileRecord(2)}));
    Put("LEVELS/LEVEL-1.dll", World({TileRecord(0, 64), TileRecord(2)}));
    Put("DEV/FDEVWORLD.dll", World({TileRecord(1)}));
  }

  static std::string Picture() {
    return picture_files::MakePng(4, 4, std::vector<uint32_t>(16, 0xFF336699u), false);
  }

  void Put(const std::string& name, const std::string& bytes) const { scratch_.Put(name, bytes); }
  void Remove(const std::string& name) const { std::filesystem::remove(scratch_.Path() + name); }
  std::string Path() const { return scratch_.Path(); }

  // Every file and its bytes, to show that nothing was written.
  std::map<std::string, std::string> Contents() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch_.Path())) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      files[entry.path().generic_string()] = std::string(std::istreambuf_iterator<char>(in),
                                                         std::istreambuf_iterator<char>());
    }
    return files;
  }

 private:
  ScratchDirectory scratch_;
};
