#pragma once
#include <functional>

// The program's entry: start-up and the main loop.

// Start-up, the main loop until Escape, a closed window or a quit request, then EndProgram
// (runtime/process/program_end.h); the loop's host (engine/loop_host.h) runs the passes.
[[noreturn]] void StartEngine();

// The start-up sequence without the main loop: runtime services, configuration chain,
// screen, tile catalogue, object table, input devices, palette and the credits file; it
// leaves the engine ready for the first pass (level 0 pending), or, when the tile graphics
// list cannot be opened and there is a window to ask in, waiting for the game data
// (StartupWaitsForData): the main loop's passes then show the data request, and start-up
// goes on from there once the list opens. Fatal configuration errors end the program from
// inside it, as does a missing graphics list without a window.
void PrepareEngine();
// The same, with `acceptScreenAndData` run once the configuration is read and the screen is
// open, before start-up writes anything (tile lists, descriptors, the credits file): when
// it returns false, start-up stops there, and so does this, with false.
bool PrepareEngineIfAccepted(const std::function<bool()>& acceptScreenAndData);

// Start-up stopped at the data request: the tile graphics list could not be opened.
bool StartupWaitsForData();
// One pass of the data request: false when the player quits there; L tries the graphics
// list again, and start-up finishes in this pass once it opens.
bool DataRequestPass();
