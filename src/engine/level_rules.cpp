#include "engine/level_rules.h"

#include <string>
#include <utility>
#include <vector>

#include "state/level_numbers.h"
#include "state/reference_sections.h"
#include "engine/fire_rules.h"
#include "engine/judged_level.h"
#include "engine/level_flow.h"
#include "runtime/base/nearest.h"
#include "runtime/base/text.h"
#include "sim/object_access.h"
#include "runtime/draw/quads.h"
#include "runtime/screen/frame_pacer.h"
#include "sim/contact_rules.h"
#include "sim/ticker.h"
#include "state/engine_state.h"
#include "state/maker_problems.h"
#include "state/reference_sections.h"
#include "world/movement_modes.h"
#include "world/object_ids.h"
#include "world/tile_catalogue.h"
#include "world/world_files.h"
#include "world/world_read_hook.h"

namespace {

// Longer than this, a level that stands still looks like a program that hangs.
constexpr int kLongestStandStillSeconds = 10;

// Which of the pointer's coordinates the player's movement mode lets a pointer object take
// from the mouse; empty when both.
std::string PointerAxesMissing(int mode) {
  using namespace movement_mode;
  const bool x = mode == kAnyDirection || mode == kLeftOnly || mode == kRightOnly ||
                 mode == kLeftAndRight;
  const bool y = mode == kAnyDirection || mode == kUpOnly || mode == kDownOnly ||
                 mode == kUpAndDown;
  if (x && y) return "";
  if (x) return "the pointer follows the mouse only from side to side";
  if (y) return "the pointer follows the mouse only up and down";
  return "the pointer does not follow the mouse";
}

// A world without a ship takes object 0 as its player. Where the pointer clicks on-screen
// buttons (the title), object 0 is the stand-in the clicks go through; elsewhere it is the
// one thing the player could steer.
void JudgePlayer(const JudgedLevel& level) {
  const EngineState& e = engine;
  if (LastWalkedObject() < 0) return;
  bool pointer = false, buttons = false;
  for (int k = 0; k <= LastWalkedObject(); ++k) {
    const WorldObject& o = e.objects[k];
    if (o.playerId != 0) return;  // the ship is found by its mark, wherever it is
    pointer = pointer || o.isHwMousePointer != 0;
    buttons = buttons || IsButton(o.id);
  }
  const WorldObject& zero = e.objects[0];
  const std::string name = TypeNameOf(0);
  const std::string taken = "no object of the level is a ship (a type with worldFTilePlayerID), "
                            "so orbix takes object 0 as the player";
  if (!buttons && !pointer) {
    if (level.number == level_number::kTitle)
      return;  // a title without buttons is left with Space alone
    ReportMakerProblem(level.path, level.LineOf(0),
                       taken + ", and object 0 is " + name +
                           ", which is no ship: nothing can be steered" +
                           SeeReference(ReferenceSection::kWorldFiles));
    return;
  }
  std::vector<std::string> wrong;
  if (zero.collision != 1)
    wrong.push_back("its collision is " + IntToText(zero.collision) +
                    ", and without 1 no collision is tested: no button of the level works" +
                    SeeReference(ReferenceSection::kCollisionKinds));
  if (pointer) {
    const std::string axes = PointerAxesMissing(Nearest(zero.playerMove));
    if (!axes.empty())
      wrong.push_back("its movement mode is " + IntToText(Nearest(zero.playerMove)) +
                      ", not 6: " + axes + SeeReference(ReferenceSection::kMovementModes));
  }
  if (wrong.empty()) return;
  std::string text = taken +
                     "; object 0 is the marker the pointer's clicks go through (collision 1, "
                     "movement mode 6, as a title's invisible marker), and " +
                     name + " is not one: ";
  for (size_t k = 0; k < wrong.size(); ++k) text += (k ? "; " : "") + wrong[k];
  ReportMakerProblem(level.path, level.LineOf(0), text);
}

bool HasIntroBanner() {
  for (int k = 0; k <= LastWalkedObject(); ++k)
    if (engine.objects[k].id == object_id::kIntroBanner) return true;
  return false;
}

// Every level but the title starts held still: the world scrolls once the ticker has
// counted kIntroTicks + 1 ticks, and the ticker steps once for every live object updated,
// tickPeriod steps a tick. A level with few live objects therefore stands still for long.
void JudgeStandStill(const JudgedLevel& level) {
  const EngineState& e = engine;
  if (level.number == level_number::kTitle ||
      (e.world.worldScrollH == 0 && e.world.worldScrollV == 0))
    return;
  long live = 0;
  for (int k = 0; k <= LastWalkedObject(); ++k)
    if (QuadExists(e.objects[k].quad) && e.objects[k].active >= 1) ++live;
  const long steps = static_cast<long>(kIntroTicks + 1) * e.sim.tickPeriod;
  const std::string banner = HasIntroBanner()
                                 ? "its intro banner (worldFTileID 13) stays up all that time"
                                 : "no intro banner (worldFTileID 13) shows why";
  if (live == 0) {
    ReportMakerProblem(level.path, 0,
                       "the world never starts to scroll: no object is live at the start, and "
                       "the ticker that ends the stand-still counts the updates of live objects" +
                           SeeReference(ReferenceSection::kTicker));
    return;
  }
  const long frames = (steps + live - 1) / live;
  const long seconds = frames / kWorldStepsPerSecond;
  if (seconds <= kLongestStandStillSeconds) return;
  const long needed = (steps + kLongestStandStillSeconds * kWorldStepsPerSecond - 1) /
                      (kLongestStandStillSeconds * kWorldStepsPerSecond);
  ReportMakerProblem(
      level.path, 0,
      "the world stands still for about " + std::to_string(seconds) + " s before it scrolls, and " +
          banner + ": the level starts to move after " + IntToText(kIntroTicks + 1) + " ticks of " +
          IntToText(e.sim.tickPeriod) + " object updates, and its " + std::to_string(live) +
          " live objects make one update each a frame (" + std::to_string(frames) + " frames at " +
          IntToText(kWorldStepsPerSecond) + " a second). Fix: at least " + std::to_string(needed) +
          " live objects (small stars or other scenery count as well) bring it under " +
          IntToText(kLongestStandStillSeconds) + " s" + SeeReference(ReferenceSection::kTicker));
}

// Nothing clears the screen between frames unless the map settings give CLEARCOLOUR, so a
// level needs a background that covers the screen (a stretched object) or every moving
// object leaves a trail.
void JudgeBackground(const JudgedLevel& level) {
  const EngineState& e = engine;
  if (e.config.clearColourSet != 0 || e.world.lastObject < 0) return;
  for (int k = 0; k <= LastWalkedObject(); ++k) {
    const WorldObject& o = e.objects[k];
    if (o.stretch != 0 && o.active >= 1 && QuadExists(o.quad)) return;
  }
  ReportMakerProblem(
      level.path, 0,
      std::string("no full-screen background (a live object of a type with "
                  "worldFStretch 1) and no CLEARCOLOUR in the map settings: "
                  "nothing clears the screen between frames, so every moving "
                  "object leaves a trail") +
          (e.world.lastObject == 0 ? ", and a level of one object shows olive behind it" : "") +
          "; give the map settings a CLEARCOLOUR such as 0,0,40, or place a "
          "background" +
          SeeReference(ReferenceSection::kWorldFiles));
}

}  // namespace

std::string TypeNameOf(int object) {
  const int type = engine.objects[object].type;
  const std::vector<std::string>& names = TileTypeNames();
  if (type >= 0 && type < static_cast<int>(names.size())) return names[type];
  return "type " + IntToText(type);
}

void LoadLevelAndJudge(const std::string& path, int level, bool judged) {
  JudgedLevel judging{path, level, {}};
  // Whoever else follows the records (the check) still sees each one.
  WorldReadHook others = SetWorldReadHook({});
  SetWorldReadHook([&](const WorldRecordRead& told) {
    const bool made = told.outcome == RecordOutcome::kMade;
    if (made && told.object >= 0) {
      if (told.object >= static_cast<int>(judging.lines.size()))
        judging.lines.resize(told.object + 1, 0);
      judging.lines[told.object] = told.line;
    }
    if (others) others(told);
  });
  const bool opens = FileOpens(path);
  LoadLevelWorld(path);
  SetWorldReadHook(std::move(others));
  DeactivateFixedKinds();
  if (!judged || !opens) return;
  JudgePlayer(judging);
  JudgeBackground(judging);
  JudgeStandStill(judging);
  JudgeFireAndPools(judging);
}
