/*
 * Checks that TakeWorldCheck reports a world change under the name of the field that changed and
 * under no other name. Each check holds two parallel lists, names and values, and tests compare
 * two checks entry by entry. SetUp sets the baseline: a default engine with eight objects, live up
 * to object 3, and the random generator seeded with 5. A test takes a check, changes the state,
 * takes a second check and compares the two.
 */
#include <gtest/gtest.h>

#include "runtime/base/services.h"
#include "state/engine_state.h"
#include "state/world_checksum.h"

namespace {

class WorldChecksumTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reassigns the whole engine, so a case starts from the same baseline that the shared "before"
    // check saw.
    engine = EngineState{};
    engine.objects.resize(8);
    engine.world.lastObject = 3;
    // Reseeding keeps the random generator's entry equal across cases until a case draws from it.
    SeedRandom(5);
  }
  void TearDown() override { engine = EngineState{}; }

  // The names whose values differ between two checks.
  static std::vector<std::string> Differing(const WorldCheck& a, const WorldCheck& b) {
    std::vector<std::string> names;
    // Indexes b by a's size, so both checks must come from the same layout.
    for (size_t i = 0; i < a.values.size(); ++i)
      if (a.values[i] != b.values[i]) names.push_back(a.names[i]);
    return names;
  }
};

// A change shows under the name of exactly the field that changed.
TEST_F(WorldChecksumTest, AChangedFieldIsNamedAndNothingElse) {
  const WorldCheck before = TakeWorldCheck();
  ASSERT_EQ(before.names.size(), before.values.size());
  struct Case {
    const char* name;
    void (*change)();
    const char* differs;
  };
  const Case cases[] = {
      {"object x", [] { engine.objects[2].x += 1; }, "objects.x"},
      {"object fx by a tiny step", [] { engine.objects[0].fx = 1e-30f; }, "objects.fx"},
      {"object post effect", [] { engine.objects[3].postEffect = "glow"; }, "objects.postEffect"},
      {"object active", [] { engine.objects[1].active = 1; }, "objects.active"},
      {"level", [] { engine.flow.currentLevel = 1; }, "currentLevel"},
      {"scroll", [] { engine.world.worldScrollH = 0.5f; }, "worldScrollH"},
      {"random draw", [] { RandomUpTo(10); }, "random generator"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Restores the baseline, including the random seed, so only this case's change can differ from
    // "before".
    SetUp();
    // A change as small as 1e-30f must still show, so values are compared exactly.
    c.change();
    EXPECT_EQ(Differing(before, TakeWorldCheck()), std::vector<std::string>{c.differs});
  }
}

TEST_F(WorldChecksumTest, ObjectsBeyondTheLiveRangeDoNotCount) {
  const WorldCheck before = TakeWorldCheck();
  // Object 5 lies past lastObject 3, so it is outside the check; object 3 in the cases above still
  // counts.
  engine.objects[5].x = 99;
  EXPECT_TRUE(Differing(before, TakeWorldCheck()).empty());
}

TEST_F(WorldChecksumTest, TheSameObjectsInAnotherOrderDiffer) {
  engine.objects[0].x = 1;
  const WorldCheck before = TakeWorldCheck();
  engine.objects[0].x = 0;
  engine.objects[1].x = 1;
  // Moving x = 1 from object 0 to object 1 changes "objects.x", so the check depends on each
  // object's position, not just on which values are present.
  EXPECT_EQ(Differing(before, TakeWorldCheck()), std::vector<std::string>{"objects.x"});
}

}  // namespace
