#pragma once
// SDL's video subsystem, started by the first screen operation that needs it and kept for
// the rest of the run.

// True when SDL video runs at all, so monitors can be asked (the dummy driver included).
bool VideoStarted();
// True when windows can really be shown: video runs on a driver that draws somewhere.
// Without it every window and screen exists off-screen only.
bool DisplayAvailable();
