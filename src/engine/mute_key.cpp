#include "engine/mute_key.h"

#include "config/player_setting_keys.h"
#include "config/player_settings.h"
#include "runtime/input/actions.h"
#include "runtime/sound/output_volume.h"
#include "state/engine_state.h"

namespace {

// Acting on the press, not on the key held, so one press is one switch.
struct MuteKey {
  bool wasDown = false;
};

}  // namespace

void ToggleMuteOnKey() {
  bool& wasDown = engine.caches.Get<MuteKey>().wasDown;
  const bool down = ActionKeyHeld(GameAction::kMute);
  if (down && !wasDown) {
    const bool muted = !OutputMuted();
    SetOutputMuted(muted);
    RunPlayerSettings().mute = muted;
    RecordPlayerSetting(player_key::kMute, FlagText(muted));
  }
  wasDown = down;
}
