/*
 * Loads tracker modules from files into a numbered table and plays them through the shared mixer.
 * Loading only works after InitMusicPlayer; StartMusicModule hands the module to the mixer, and
 * removing an entry runs its destructor, which makes the mixer forget the module before destroying
 * it.
 */
#include "runtime/sound/music_modules.h"

#include <memory>
#include <optional>
#include <vector>

#include "runtime/sound/file_bytes.h"
#include "runtime/sound/mixer.h"
#include "runtime/sound/music_module_table.h"

MusicModule::~MusicModule() {
  // The mixer must drop its pointer first, or Mix could read the module after it is destroyed.
  SharedMixer().ForgetModule(module);
  openmpt_module_destroy(module);
}

NumberedTable<MusicModule>& MusicModuleTable() {
  // Never destroyed, like the mixer its modules play on.
  static auto* table = new NumberedTable<MusicModule>;
  return *table;
}

namespace {

bool playerStarted = false;
constexpr int kLoopForever = -1;

}  // namespace

int InitMusicPlayer() {
  playerStarted = true;
  return 1;
}

int LoadMusicModule(int module, const std::string& fileName) {
  // The old entry goes even when the load then fails, so a failed load leaves the number empty.
  if (module != -1) FreeMusicModule(module);
  if (!playerStarted) return 0;
  const std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(fileName);
  if (!bytes) return 0;
  openmpt_module* loaded = openmpt_module_create_from_memory2(
      bytes->data(), bytes->size(), openmpt_log_func_silent, nullptr, openmpt_error_func_ignore,
      nullptr, nullptr, nullptr, nullptr);
  if (!loaded) return 0;
  openmpt_module_set_repeat_count(loaded, kLoopForever);
  // Dither noise would make each start of a song sound slightly different; the mixer
  // scales and sums the samples afterwards anyway.
  openmpt_module_ctl_set_integer(loaded, "dither", 0);
  return MusicModuleTable().Put(module, std::make_unique<MusicModule>(loaded));
}

int StartMusicModule(int module) {
  MusicModule* entry = MusicModuleTable().Find(module);
  return entry ? SharedMixer().PlayModule(entry->module) : 0;
}

void SetMusicVolume(int module, int volume) {
  MusicModule* entry = MusicModuleTable().Find(module);
  // Percent maps to 0..64 by integer division: 50 gives 50 × 64 / 100 = 32.
  if (entry) SharedMixer().SetModuleVolume(entry->module, volume * Mixer::kFullModuleVolume / 100);
}

int MusicModuleExists(int module) { return MusicModuleTable().Find(module) ? 1 : 0; }

void FreeMusicModule(int module) { MusicModuleTable().Remove(module); }

void CloseMusicPlayer() {
  SharedMixer().StopModule();
  MusicModuleTable().Clear();
  playerStarted = false;
}
