#pragma once
// Alt+Enter: between the window and the full screen at the desktop's size, for the rest of
// the run, remembered in the player's settings (the data set's files are not changed).

// Switches when Enter went down with Alt held since the last poll; called once a pass.
void ToggleScreenOnAltEnter();
// Reopens the screen in the other mode, as start-up opens it, and carries the world over.
void SwitchScreenMode();
