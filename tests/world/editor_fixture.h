#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "runtime/draw/quads.h"
#include "runtime/input/keyboard.h"
#include "runtime/input/pointer.h"
#include "runtime/screen/framebuffer.h"
#include "runtime/screen/image_store.h"
#include "runtime/testing/input_testing.h"
#include "state/engine_state.h"
#include "world/build_mode.h"
#include "world/editor_notice.h"
#include "world/editor_recovery.h"

// A FREE editor over a catalogue of six 32 x 16 types (type 5 has no picture), an empty
// world of eleven slots, and input devices taken, on a 1280 x 800 off-screen screen.
class EditorTest : public ::testing::Test {
 protected:
  static constexpr int kTypes = 6;

  void SetUp() override {
    ResetInputForTests();
    ClearEditorNotice();
    ForgetEditorWorldWrittenElsewhere();
    Framebuffer& screen = BackBuffer();
    screen.width = 1280;
    screen.height = 800;
    screen.pixels.assign(1280 * 800, 0);

    engine = EngineState{};
    SetStartValues();
    engine.config.buildMode = 1;
    engine.config.worldMode = "FREE";
    engine.config.guiObjectSize = 48;
    engine.config.worldObjects = 10;
    engine.world.objectLimit = 10;
    engine.objects.assign(11, WorldObject{});
    engine.world.lastObject = -1;
    engine.tileTypes.assign(kTypes, TileType{});
    engine.typeQuad.assign(kTypes, 0);
    engine.typeWidth.assign(kTypes, 32.0f);
    engine.typeHeight.assign(kTypes, 16.0f);
    for (int t = 0; t < kTypes - 1; ++t) {
      auto image = std::make_unique<Image>();
      image->width = 32;
      image->height = 16;
      image->mode = 5;
      image->pixels.assign(32 * 16, 0xFF102030u);
      int handle = StoreImage(-1, std::move(image));
      engine.typeQuad[t] = MakeQuad(-1, handle);
      engine.tileTypes[t].active = 1;
      engine.tileTypes[t].transparency = 255;
      engine.tileTypes[t].id = 100 + t;
      engine.paletteX[t] = 10 + t * 50;
    }
    engine.editor.paletteLast = kTypes - 2;
    engine.editor.selectedType = 4;
    InitKeys();
    InitPointer();
  }
  void TearDown() override { ResetInputForTests(); }

 public:
  // Pointer at (x, y) in the engine's snapshot, left button as given, as PollInput leaves it.
  static void Pointer(int x, int y, bool leftHeld) {
    InjectPointerButton(1, leftHeld);
    PollPointer();
    engine.input.mouseX = x;
    engine.input.mouseY = y;
  }
  static void Click(int x, int y) {
    Pointer(x, y, true);
    PlaceObject();
    Pointer(x, y, false);
    PlaceObject();
  }
  // One editor pass that sees the key go down, and one that sees it come up.
  static void Tap(int code) {
    InjectKey(code, true);
    EditorKeys();
    InjectKey(code, false);
    EditorKeys();
  }
};
