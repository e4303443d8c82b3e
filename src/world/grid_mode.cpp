/*
 * Grid mode's keys: each pass polls the keyboard, and typing L loads the grid world.
 */
#include "runtime/input/keyboard.h"
#include "state/engine_state.h"
#include "world/build_mode.h"
#include "world/world_files.h"

void GridModeKeys() {
  SetKeyLayoutMode(1);
  engine.editor.editorShift = 0;
  PollKeys();
  std::string typed = TypedCharacters();
  if (typed == "L" || typed == "l") LoadGridWorld();
}
