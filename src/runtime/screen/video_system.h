#pragma once
// SDL's video subsystem, started by the first screen operation that needs it and kept for
// the rest of the run.

// True when SDL video runs at all, so monitors can be asked (the dummy driver included).
bool VideoStarted();
// True when windows can really be shown: video runs on a driver that draws somewhere.
// Without it every window and screen exists off-screen only.
bool DisplayAvailable();
// True when the environment names a display (DISPLAY, WAYLAND_DISPLAY) that did not answer
// when video started, and no driver was chosen on purpose: the display the player started
// the program on is gone, or was never there.
bool NamedDisplayMissing();
// True when no display is named at all (a text console, ssh without X) and no driver was
// chosen on purpose: there is nowhere to show the game.
bool NoDisplayNamed();
