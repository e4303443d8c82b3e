// Clearing the world before a load: level media and object quads go, the tables stay.
#include "runtime/sound/music_modules.h"
#include "runtime/sound/sound_clips.h"
#include "state/engine_state.h"
#include "world/object_quads.h"
#include "world/world_files.h"

namespace {

constexpr int kHighestMediaNumber = 1024;

void FreeLevelSound() {
  for (int id = 0; id <= kHighestMediaNumber; ++id) {
    if (SoundClipExists(id)) FreeSoundClip(id);
  }
  for (int id = 0; id <= kHighestMediaNumber; ++id) {
    if (MusicModuleExists(id)) FreeMusicModule(id);
  }
  // Level music is loaded under a runtime handle, beyond the numbered range above.
  if (SoundClipExists(engine.sound.musicHandle)) FreeSoundClip(engine.sound.musicHandle);
  if (MusicModuleExists(engine.sound.musicHandle)) FreeMusicModule(engine.sound.musicHandle);
  engine.sound.musicHandle = 0;
}

}  // namespace

void ClearWorld() {
  EngineState& e = engine;
  FreeLevelSound();
  FreeOwnedQuads(0, e.world.lastObject);
  e.world.lastObject = -1;
  // The frame update loads the level's sounds and music again and starts the music.
  e.sound.musicModuleLoaded = false;
  e.sound.musicStarted = false;
  e.sim.levelInMotion = false;
  // Every load starts here: whatever the editor changed before is replaced.
  e.editor.editorUnsaved = false;
}
