#pragma once
// M: sound effects and music off or on again, remembered in the player's settings.

// Acts when M went down since the last pass; called once a pass.
void ToggleMuteOnKey();
