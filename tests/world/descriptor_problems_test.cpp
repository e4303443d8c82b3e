#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/maker_problems.h"
#include "world/tile_catalogue.h"
#include "world_test_support.h"

namespace {

// What the descriptor reader tells the maker, whoever reads: the game and --check alike.
TEST(DescriptorProblemsTest, AMisspeltKeyIsNamedWithTheKeyItWasMeantFor) {
  ResetEngineState();
  ScratchDirectory dir;
  engine.config.descriptorPath = dir.Path();
  engine.paths.typeName = "SHIP";
  PutLines(dir, "SHIP.dll",
           {"worldFTileVelo", "7", "hp", "3x", "worldFTileFollow", "1", "a note for people", "x"});
  MakerReport report;
  CollectMakerProblems(&report);
  LoadTypeDescriptor(0);
  CollectMakerProblems(nullptr);
  const auto& p = report.problems();
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].line, 1);
  EXPECT_NE(p[0].text.find("unknown key 'worldFTileVelo' (did you mean worldFTileVELO?)"),
            std::string::npos)
      << p[0].text;
  EXPECT_EQ(p[1].line, 4);
  EXPECT_NE(p[1].text.find("hp: '3x' is not a number"), std::string::npos) << p[1].text;
  EXPECT_NE(p[2].text.find("worldFTileFollow 1 does nothing"), std::string::npos) << p[2].text;
  // The reader's behaviour is as before: the unknown key makes the type active.
  EXPECT_EQ(engine.tileTypes[0].active, 1);
  EXPECT_EQ(engine.tileTypes[0].velo, 0.0f);
}

}  // namespace

namespace {

// A button touches nothing without a step: worldFTileGlobalGravity gives one that does not
// move it; a moving button needs none.
TEST(DescriptorProblemsTest, AButtonWithoutAStepIsNamed) {
  struct Case {
    const char* what;
    std::vector<std::string> pairs;
    bool named;
  } cases[] = {
      {"quit button, no step", {"worldFTileID", "4", "worldFTileCollision", "1"}, true},
      {"quit button with gravity", {"worldFTileID", "4", "worldFTileGlobalGravity", "1"}, false},
      {"warp button moving up", {"worldFTileID", "26", "worldFTileMoveV", "-1"}, false},
      {"an enemy, no step", {"worldFTileID", "9"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetEngineState();
    ScratchDirectory dir;
    engine.config.descriptorPath = dir.Path();
    engine.paths.typeName = "B";
    PutLines(dir, "B.dll", c.pairs);
    MakerReport report;
    CollectMakerProblems(&report);
    LoadTypeDescriptor(0);
    CollectMakerProblems(nullptr);
    bool named = false;
    for (const MakerProblem& p : report.problems())
      named = named || p.text.find("without a step is never pressed") != std::string::npos;
    EXPECT_EQ(named, c.named);
  }
}

}  // namespace
