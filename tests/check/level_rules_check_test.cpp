// What the check says about a level once it is played: who the player is, and how long the
// world stands still before it scrolls, as the engine itself does it.
#include "engine/level_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "check/check_expectations.h"
#include "check/small_data_set.h"
#include "engine/main_loop.h"
#include "engine/startup.h"
#include "runtime/base/scratch_directory.h"
#include "runtime/input/key_codes.h"
#include "runtime/process/program_end_catcher.h"
#include "runtime/screen/display.h"
#include "runtime/screen/windows.h"
#include "runtime/testing/base_testing.h"
#include "runtime/testing/input_testing.h"
#include "runtime/testing/screen_testing.h"
#include "sim/media_calls.h"
#include "state/engine_state.h"
#include "world/object_ids.h"

namespace {

// Types of the small data set: 0 ROCK, 1 BUTTON (a warp button), 2 SHIP, 3 POINTER.
std::vector<std::vector<std::string>> Records(int type, int count) {
  return std::vector<std::vector<std::string>>(count, TileRecord(type));
}

std::vector<std::vector<std::string>> Join(std::vector<std::vector<std::string>> a,
                                           const std::vector<std::vector<std::string>>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::string kWarp = std::to_string(object_id::kWarpButton);

// A world without a ship takes object 0 as its player: on a title with buttons it is the
// marker the pointer's clicks go through, elsewhere the one thing that could be steered.
TEST(LevelPlayCheckTest, ObjectZeroOfAWorldWithoutShip) {
  struct Case {
    const char* what;
    std::function<void(SmallDataSet&)> change;
    std::vector<Expected> expected;
  };
  const Case cases[] = {
      // Raised above the marker, the sky (any scenery) becomes object 0 of the title.
      {"scenery at object 0 of a title with buttons",
       [](SmallDataSet& s) {
         s.Put("LEVELS/LEVEL0.dll", World({TileRecord(0), TileRecord(1)}));
       },
       {{"LEVELS\\LEVEL0.dll", 1,
         "so orbix takes object 0 as the player; object 0 is the marker the pointer's clicks go "
         "through (collision 1, movement mode 6, as a title's invisible marker), and ROCK is not "
         "one: its collision is 0, and without 1 no collision is tested: no button of the level "
         "works",
         ReferenceSection::kCollisionKinds}}},
      {"a marker at object 0",
       [](SmallDataSet& s) {
         s.Put("TYPES/ROCK.dll", Lines({"worldFTileCollision", "1", "worldFTilePlayerMOVE", "6"}));
         s.Put("TYPES/BUTTON.dll", Lines({"worldFTileID", kWarp, "worldFTileIsHWMousePointer", "1",
                                          "worldFTileGlobalGravity", "1"}));
         s.Put("LEVELS/LEVEL0.dll", World({TileRecord(0), TileRecord(1)}));
       },
       {}},
      {"a marker whose movement mode keeps the pointer on one line",
       [](SmallDataSet& s) {
         s.Put("TYPES/ROCK.dll", Lines({"worldFTileCollision", "1", "worldFTilePlayerMOVE", "3"}));
         s.Put("TYPES/BUTTON.dll", Lines({"worldFTileID", kWarp, "worldFTileIsHWMousePointer", "1",
                                          "worldFTileGlobalGravity", "1"}));
         s.Put("LEVELS/LEVEL0.dll", World({TileRecord(0), TileRecord(1)}));
       },
       {{"LEVELS\\LEVEL0.dll", 1,
         "its movement mode is 3, not 6: the pointer follows the mouse only from side to side",
         ReferenceSection::kMovementModes}}},
      // Object 0 is the record that made it: the bad records before it count for nothing.
      {"object 0 made by a later record",
       [](SmallDataSet& s) {
         s.Put("LEVELS/LEVEL0.dll", World({TileRecord(9), TileRecord(0), TileRecord(1)}));
       },
       {{"LEVELS\\LEVEL0.dll", 2, "is not in the catalogue"},
        {"LEVELS\\LEVEL0.dll", 8, "ROCK is not one: its collision is 0"}}},
      {"a level without ship",
       [](SmallDataSet& s) { s.Put("LEVELS/LEVEL-1.dll", World({TileRecord(0)})); },
       {{"LEVELS\\LEVEL-1.dll", 1,
         "no object of the level is a ship (a type with worldFTilePlayerID), so orbix takes object "
         "0 as the player, and object 0 is ROCK, which is no ship: nothing can be steered",
         ReferenceSection::kWorldFiles}}},
      // The ship is found by its mark wherever it is: scenery may come first.
      {"a ship after the scenery",
       [](SmallDataSet& s) {
         s.Put("LEVELS/LEVEL1.dll", World(Join(Records(0, 2), {TileRecord(1), TileRecord(2)})));
       },
       {}},
      {"a title without buttons",
       [](SmallDataSet& s) { s.Put("LEVELS/LEVEL0.dll", World(Records(0, 2))); },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmallDataSet set;
    c.change(set);
    ExpectProblems(set, c.expected, c.expected.empty() ? kCheckClean : kCheckProblems);
  }
}

// Nothing clears the screen between frames but CLEARCOLOUR: a level without a live stretched
// background then leaves trails (and a level of one object shows olive), and says so.
TEST(LevelPlayCheckTest, ALevelWithNeitherBackgroundNorClearColourLeavesTrails) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> clear;  // the CLEARCOLOUR record, if any
    std::string rock;                                        // ROCK's descriptor
    std::vector<Expected> expected;
  };
  const std::string trail =
      "no full-screen background (a live object of a type with worldFStretch 1) "
      "and no CLEARCOLOUR in the map settings: nothing clears the screen "
      "between frames, so every moving object leaves a trail";
  const Case cases[] = {
      {"neither",
       {},
       Lines({"worldFTileTransparency", "255"}),
       {{"LEVELS\\LEVEL0.dll", 0, trail + ", and a level of one object shows olive behind it",
         ReferenceSection::kWorldFiles},
        {"LEVELS\\LEVEL1.dll", 0, trail + "; give the map settings a CLEARCOLOUR such as 0,0,40"},
        {"LEVELS\\LEVEL-1.dll", 0, trail}}},
      {"a clear colour given with blanks",
       {{"CLEARCOLOUR", "10 20 30"}},
       Lines({"worldFTileTransparency", "255"}),
       {}},
      {"a live stretched background in every level",
       {},
       Lines({"worldFStretch", "1", "worldFTileIsActive", "1"}),
       {}},
      {"a stretched background that is not live",
       {},
       Lines({"worldFStretch", "1"}),
       {{"LEVELS\\LEVEL0.dll", 0, trail},
        {"LEVELS\\LEVEL1.dll", 0, trail},
        {"LEVELS\\LEVEL-1.dll", 0, trail}}},
      {"a clear colour that is no colour",
       {{"CLEARCOLOUR", "0,0,300"}},
       Lines({"worldFStretch", "1", "worldFTileIsActive", "1"}),
       {{"_DATA\\map.txt", 15,
         "CLEARCOLOUR: '0,0,300' is not a colour (red, green and blue from 0 to 255",
         ReferenceSection::kConfiguration}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmallDataSet set;
    std::vector<std::pair<std::string, std::string>> map = {
        {"TILEFILE", "_DATA\\gfxlist.txt"}, {"WORLDMODE", "FREE"}, {"WORLDOBJECTS", "3"}};
    map.insert(map.end(), c.clear.begin(), c.clear.end());
    set.Put("_DATA/map.txt", KeyedText(map));
    set.Put("TYPES/ROCK.dll", c.rock);
    ExpectProblems(set, c.expected, c.expected.empty() ? kCheckClean : kCheckProblems);
  }
}

// The scrolling rock is live; the ship, and the banner when there is one, stay inactive
// (their descriptors hold no key that makes them active), so the number of rocks is the
// number of live objects. Without the warp button no other level is reached.
void MakeScrollingLevel(SmallDataSet& set, int rocks, bool banner) {
  set.Put("_DATA/map.txt", KeyedText({{"TILEFILE", "_DATA\\gfxlist.txt"},
                                      {"WORLDMODE", "FREE"},
                                      {"WORLDOBJECTS", "400"},
                                      {"CLEARCOLOUR", "0,0,40"}}));
  set.Put("TYPES/ROCK.dll", Lines({"worldGlobalScrollH", "-2", "worldFTileIsActive", "1"}));
  set.Put("TYPES/BUTTON.dll", Lines({"worldFTileID", std::to_string(object_id::kIntroBanner)}));
  auto records = Records(0, rocks);
  if (banner) records.push_back(TileRecord(1));
  records.push_back(TileRecord(2));
  set.Put("LEVELS/LEVEL1.dll", World(records));
}

TEST(LevelPlayCheckTest, ALevelThatStandsStillForLong) {
  struct Case {
    int rocks;
    bool banner;
    std::vector<Expected> expected;
  };
  const Case cases[] = {
      {1,
       false,
       {{"LEVELS\\LEVEL1.dll", 0,
         "the world stands still for about 1683 s before it scrolls, and no intro banner "
         "(worldFTileID 13) shows why: the level starts to move after 101 ticks of 1000 object "
         "updates, and its 1 live objects make one update each a frame (101000 frames at 60 a "
         "second). Fix: at least 169 live objects",
         ReferenceSection::kTicker}}},
      {100,
       true,
       {{"LEVELS\\LEVEL1.dll", 0,
         "about 16 s before it scrolls, and its intro banner (worldFTileID 13) stays up all that "
         "time"}}},
      {200, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rocks);
    SmallDataSet set;
    MakeScrollingLevel(set, c.rocks, c.banner);
    // The title scrolls as well, and never stands still.
    set.Put("LEVELS/LEVEL0.dll", World({TileRecord(0)}));
    ExpectProblems(set, c.expected, c.expected.empty() ? kCheckClean : kCheckProblems);
  }
}

TEST(LevelPlayCheckTest, ALevelWhoseObjectsAreAllAsleepNeverScrolls) {
  SmallDataSet set;
  MakeScrollingLevel(set, 3, false);
  set.Put("TYPES/ROCK.dll", Lines({"worldGlobalScrollH", "-2"}));
  ExpectProblems(set, {{"LEVELS\\LEVEL1.dll", 0, "the world never starts to scroll",
                        ReferenceSection::kTicker}});
}

// Level 1 with ROCK at `rock` (x, y), a BUTTON and the ship; ROCK and BUTTON become what
// the case makes them. The title holds the ship alone, so no other level is reached.
void MakeFiringLevel(SmallDataSet& set, const std::string& rock, const std::string& button,
                     const std::vector<std::string>& rockRecord = TileRecord(0)) {
  set.Put("TYPES/ROCK.dll", rock);
  set.Put("TYPES/BUTTON.dll", button);
  set.Put("TYPES/SHIP.dll",
          Lines({"worldFTilePlayerID", "1", "worldFTileID", std::to_string(object_id::kPlayerShip),
                 "worldFTileCollision", "1", "hp", "100"}));
  set.Put("LEVELS/LEVEL0.dll", World({TileRecord(2)}));
  set.Put("LEVELS/LEVEL1.dll", World({rockRecord, TileRecord(1), TileRecord(2)}));
}

std::string Id(int id) { return std::to_string(id); }

// A shooter fires its weapon from the level's own pool, and only with its corner on the
// screen; a bonus that cannot come or cannot heal is named.
TEST(LevelPlayCheckTest, ShootersAndTheirPools) {
  struct Case {
    const char* what;
    std::vector<std::string> rock, button;  // descriptor pairs
    std::vector<std::string> rockRecord;
    std::vector<Expected> expected;
  };
  const std::vector<std::string> scenery = {"worldFTileTransparency", "255"};
  const std::string level1 = "LEVELS\\LEVEL1.dll";
  const Case cases[] = {
      {"a gunship without a weapon",
       {"worldFTileID", Id(object_id::kGunshipA)},
       scenery,
       TileRecord(0),
       {{level1, 1, "ROCK (worldFTileID 34, useWeapon 0) never fires: 0 is no weapon",
         ReferenceSection::kWeapons}}},
      {"a plain enemy, which fires nothing",
       {"worldFTileID", Id(object_id::kEnemy)},
       scenery,
       TileRecord(0),
       {}},
      {"a gunship whose flak is missing",
       {"worldFTileID", Id(object_id::kGunshipB), "useWeapon", Id(weapon::kFlak)},
       scenery,
       TileRecord(0),
       {{level1, 1,
         "ROCK (worldFTileID 35, useWeapon 21) never fires: the level holds no flak object "
         "(worldFTileID 21) for its weapon to switch on",
         ReferenceSection::kTicker}}},
      {"a gunship with its flak",
       {"worldFTileID", Id(object_id::kGunshipB), "useWeapon", Id(weapon::kFlak)},
       {"worldFTileID", Id(object_id::kFlak)},
       TileRecord(0),
       {}},
      {"a turret whose bombs are missing",
       {"worldFTileID", Id(object_id::kTurret), "useWeapon", Id(weapon::kBomb)},
       scenery,
       TileRecord(0),
       {{level1, 1, "ROCK (worldFTileID 37, useWeapon 22) never fires: the level holds no bomb"}}},
      // A pool the level's shooters do not use is no mistake: the bombs wait for a weapon.
      {"bombs that nothing drops",
       {"worldFTileID", Id(object_id::kEnemy), "useWeapon", Id(weapon::kBolt)},
       {"worldFTileID", Id(object_id::kBomb)},
       TileRecord(0),
       {{level1, 1, "holds no bolt object"}}},
      // Level 1's turns come twice as often as elsewhere; still none reaches a gunship that
      // never comes on the screen.
      {"a gunship off the screen in a world that stands",
       {"worldFTileID", Id(object_id::kGunshipC), "useWeapon", Id(weapon::kBolt)},
       {"worldFTileID", Id(object_id::kBolt)},
       {"TILE", "0", "700", "20", "32", "32", "0"},
       {{level1, 1,
         "ROCK (worldFTileID 36, useWeapon 20) never fires: with a fire turn every 501 object "
         "updates on level 1, the turn is taken only by a shooter whose corner is on the screen, "
         "and this one starts at 700, 20 where nothing moves it",
         ReferenceSection::kTicker}}},
      {"a gunship off the screen that flies in",
       {"worldFTileID", Id(object_id::kGunshipC), "useWeapon", Id(weapon::kBolt), "worldFTileMoveH",
        "-1", "worldFTileVELO", "2"},
       {"worldFTileID", Id(object_id::kBolt)},
       {"TILE", "0", "700", "20", "32", "32", "0"},
       {}},
      {"bonuses without an enemy",
       scenery,
       {"worldFTileID", Id(object_id::kBonus), "hp", "25"},
       TileRecord(0),
       {{level1, 8,
         "the bonus objects (BUTTON, worldFTileID 41) never show: a bonus is left only where the "
         "ship's shot hits an enemy (worldFTileID 9), and the level has none",
         ReferenceSection::kTicker}}},
      {"bonuses as large as the ship's health",
       {"worldFTileID", Id(object_id::kEnemy)},
       {"worldFTileID", Id(object_id::kBonus), "hp", "100"},
       TileRecord(0),
       {{level1, 8,
         "the bonus objects (BUTTON, worldFTileID 41) never heal: their hp 100 is not below the "
         "ship's full hp 100",
         ReferenceSection::kTouchEffects}}},
      {"bonuses of no health",
       {"worldFTileID", Id(object_id::kEnemy)},
       {"worldFTileID", Id(object_id::kBonus)},
       TileRecord(0),
       {{level1, 8, "heal nothing: their hp is 0"}}},
      {"bonuses that heal",
       {"worldFTileID", Id(object_id::kEnemy)},
       {"worldFTileID", Id(object_id::kBonus), "hp", "25"},
       TileRecord(0),
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmallDataSet set;
    MakeFiringLevel(set, Lines(c.rock), Lines(c.button), c.rockRecord);
    ExpectProblems(set, c.expected, c.expected.empty() ? kCheckClean : kCheckProblems);
  }
}

// The game as the engine runs it, as fast as it goes and without drawing the world, for as
// long as the object lives.
class UnseenUnpacedGame {
 public:
  UnseenUnpacedGame() {
    ResetInputForTests();
    PaceFramesForTests(false);
    simMedia.drawQuad = [](int, int, int, int) {};
  }
  ~UnseenUnpacedGame() {
    PaceFramesForTests(true);
    simMedia = RuntimeMediaCalls();
    CloseAllWindows();
    CloseDisplay();
    ResetInputForTests();
  }
  UnseenUnpacedGame(const UnseenUnpacedGame&) = delete;
  UnseenUnpacedGame& operator=(const UnseenUnpacedGame&) = delete;
};

// The engine itself, started on the same data set, holds level 1 still for as many frames
// as the check says: the wait comes from the same rule, not from an estimate of it.
TEST(LevelPlayCheckTest, TheEngineStandsStillAsLongAsTheCheckSays) {
  constexpr int kRocks = 100;
  SmallDataSet set;
  MakeScrollingLevel(set, kRocks, false);
  CheckReport report;
  ASSERT_EQ(CheckDataSet(set.Path(), report), kCheckProblems);
  ASSERT_EQ(report.problems().size(), 1u) << Describe(report.problems());
  std::smatch frames;
  const std::string& text = report.problems()[0].text;
  ASSERT_TRUE(std::regex_search(text, frames, std::regex("\\((\\d+) frames at"))) << text;
  const int predicted = std::stoi(frames[1]);

  WorkingDirectoryChange inside(set.Path());
  UnseenUnpacedGame game;
  ASSERT_FALSE(RunUntilProgramEnd(PrepareEngine).ended);
  // The title, then Space starts level 1.
  for (int pass = 0; engine.flow.loadedLevel != 1; ++pass) {
    ASSERT_LT(pass, 100) << "level 1 did not start";
    InjectKey(key_code::kSpace, pass % 4 < 2);
    ASSERT_TRUE(RunMainLoopPass());
  }
  InjectKey(key_code::kSpace, false);
  int still = 0;
  while (engine.sim.levelInMotion == 0 && still <= 2 * predicted) {
    ASSERT_TRUE(RunMainLoopPass());
    ++still;
  }
  // The ticker's count goes on from the title: the first tick of the level may come up to
  // one tick early.
  const int oneTick = engine.sim.tickPeriod / kRocks;
  EXPECT_LE(still, predicted + 1);
  EXPECT_GE(still, predicted - oneTick - 1);
}

// The game judges each level it loads by the same rules, in the same words: what --check
// says of level 1 is what the game's own problems hold once level 1 is played, in a window
// smaller than the design (the check places objects on a screen of the design size).
TEST(LevelPlayCheckTest, TheGameSaysWhatTheCheckSaysOfALevel) {
  SmallDataSet set;
  set.Put("_DATA/app.txt", KeyedText({{"NAME", "small"},
                                      {"WINDOWMODE", "1"},
                                      {"WIDTH", "640"},
                                      {"HEIGHT", "400"},
                                      {"RESBASEW", "1280"},
                                      {"RESBASEH", "800"},
                                      {"APPINIFILE", "_DATA\\paths.txt"}}));
  MakeFiringLevel(
      set, Lines({"worldFTileID", Id(object_id::kGunshipA), "useWeapon", Id(weapon::kBolt)}),
      Lines({"worldFTileID", Id(object_id::kBolt)}), {"TILE", "0", "1400", "20", "32", "32", "0"});
  CheckReport report;
  ASSERT_EQ(CheckDataSet(set.Path(), report), kCheckProblems);
  std::vector<MakerProblem> checked = report.problems();
  ASSERT_EQ(checked.size(), 1u) << Describe(checked);
  ASSERT_NE(checked[0].text.find("starts at 1400, 20"), std::string::npos) << checked[0].text;

  WorkingDirectoryChange inside(set.Path());
  UnseenUnpacedGame game;
  MakerProblems() = MakerReport();
  ASSERT_FALSE(RunUntilProgramEnd(PrepareEngine).ended);
  for (int pass = 0; engine.flow.loadedLevel != 1; ++pass) {
    ASSERT_LT(pass, 100) << "level 1 did not start";
    InjectKey(key_code::kSpace, pass % 4 < 2);
    ASSERT_TRUE(RunMainLoopPass());
  }
  InjectKey(key_code::kSpace, false);
  std::vector<MakerProblem> played = MakerProblems().problems();
  std::erase_if(played, [](const MakerProblem& p) { return p.file != "LEVELS\\LEVEL1.dll"; });
  EXPECT_EQ(played, checked) << "game:" << Describe(played) << "\ncheck:" << Describe(checked);
  MakerProblems() = MakerReport();
}

}  // namespace
