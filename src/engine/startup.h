#pragma once
#include <functional>

// The program's entry: start-up and the main loop.

// Start-up, the main loop until Escape, a closed window or a quit request, then EndProgram (runtime/process/program_end.h).
[[noreturn]] void StartEngine();

// The start-up sequence without the main loop: runtime services, configuration chain,
// screen, tile catalogue, object table, input devices, palette and the credits file; it
// leaves the engine ready for the first pass (level 0 pending). Fatal configuration errors
// end the program from inside it.
void PrepareEngine();
// The same, with `acceptScreenAndData` run once the configuration is read and the screen is
// open, before start-up writes anything (tile lists, descriptors, the credits file): when
// it returns false, start-up stops there, and so does this, with false.
bool PrepareEngineIfAccepted(const std::function<bool()>& acceptScreenAndData);
