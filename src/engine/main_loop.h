#pragma once
// The main loop: one pass per displayed frame until Escape, a closed window or a quit
// request.

// Runs passes until one of them ends the loop; returns to the caller (EndProgram follows)
// once the editor's unsaved work, if any, is kept.
void RunMainLoop();
// One pass: game, GRID, FREE or idle editor, chosen afresh from buildMode and worldMode.
// Returns false when the loop ends after this pass.
// While start-up waits for the game data, a pass shows the data request instead. A pass
// never waits for the player, so a frame callback of the host (a browser's) can drive them.
bool RunMainLoopPass();
// What follows the last pass: the settings changed and the editor's unsaved work are kept.
void EndMainLoop();
