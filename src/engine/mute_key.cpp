#include "engine/mute_key.h"

#include "config/player_settings.h"
#include "runtime/input/actions.h"
#include "runtime/sound/output_volume.h"

namespace {

// Acting on the press, not on the key held, so one press is one switch.
bool wasDown = false;

}  // namespace

void ToggleMuteOnKey() {
  const bool down = ActionKeyHeld(GameAction::kMute);
  if (down && !wasDown) {
    const bool muted = !OutputMuted();
    SetOutputMuted(muted);
    RunPlayerSettings().mute = muted;
    RecordPlayerSetting("mute", muted ? "true" : "false");
  }
  wasDown = down;
}
