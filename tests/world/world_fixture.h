#pragma once
// A small world to load and save: design 1280 x 800 shown on a screen of the same size,
// an object table of 10 records, and 6 tile types of which 0 to 4 have 8 x 8 images with
// palette quads and type 5 (the last, like "POINTER") has none.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "world/editor_notice.h"
#include "world/editor_recovery.h"
#include "world/object_table.h"
#include "world/screen_mapping.h"
#include "small_catalogue.h"
#include "world_test_support.h"

class WorldFixture : public ::testing::Test {
 protected:
  static constexpr int kTypes = small_catalogue::kTypes;
  static constexpr int kTypesWithImages = small_catalogue::kTypesWithImages;
  static constexpr int kImageSide = small_catalogue::kImageSide;

  void SetUp() override {
    ResetEngineState();
    ClearEditorNotice();
    ForgetEditorWorldWrittenElsewhere();
    engine.config.resBaseW = 1280;
    engine.config.resBaseH = 800;
    Screen(1280, 800);
    engine.config.developePath = dir.Path();
    engine.config.gameBasePath = dir.Path() + "LEVEL";
    engine.config.levelFileExtension = ".dll";
    engine.config.worldObjects = 9;
    ResetObjectTable();
    small_catalogue::Make();
  }

  void Screen(float width, float height) {
    engine.config.screenWidth = width;
    engine.config.screenHeight = height;
  }

  // One world file record.
  static std::vector<std::string> Record(int type, int x, int y, int width, int height, int layer) {
    return {"TILE",
            std::to_string(type),
            std::to_string(x),
            std::to_string(y),
            std::to_string(width),
            std::to_string(height),
            std::to_string(layer)};
  }
  static std::vector<std::string> WorldLines(const std::vector<std::vector<std::string>>& records,
                                             bool endMarker = true) {
    std::vector<std::string> lines;
    for (const auto& r : records) lines.insert(lines.end(), r.begin(), r.end());
    if (endMarker) lines.push_back("ENGINETILEINFOEND");
    return lines;
  }
  void PutEditorWorld(const std::vector<std::vector<std::string>>& records) {
    PutLines(dir, "FDEVWORLD.dll", WorldLines(records));
  }

  // An object placed the way the editor places one: at a screen position, at the size the
  // brush (kept in design pixels) shows on screen, drawn with its type's palette quad.
  void Place(int type, int x, int y, int layer) {
    int i = ++engine.world.lastObject;
    WorldObject& o = engine.objects[i];
    o.quad = engine.typeQuad[type];
    o.type = type;
    o.x = x;
    o.fx = static_cast<float>(x);
    o.y = y;
    o.fy = static_cast<float>(y);
    const ScreenSize size = SizeOnScreen(engine.typeWidth[type], engine.typeHeight[type]);
    o.width = size.width;
    o.height = size.height;
    o.layer = layer;
    if (engine.world.redoTop < i) engine.world.redoTop = i;
  }

  ScratchDirectory dir;
};
