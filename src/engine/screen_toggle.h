#pragma once
// Alt+Enter: between the window and the full screen at the desktop's size, for the rest of
// the run, remembered in the player's settings (the data set's files are not changed). A
// window the player resizes has its screen laid out again the same way.

// Switches when Enter went down with Alt held since the last poll; called once a pass.
void ToggleScreenOnAltEnter();
// Reopens the screen in the other mode, as start-up opens it, and carries the world over.
void SwitchScreenMode();
// Lays the screen out again once the window's size changed (the player dragged its edge,
// the window manager maximised it); called once a pass. While a game is recorded the world
// keeps its layout, which the replay could not follow.
void FollowWindowSize();
