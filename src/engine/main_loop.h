#pragma once
// The main loop: one pass per displayed frame until Escape, a closed window or a quit
// request.

// Runs passes until one of them ends the loop; returns to the caller (EndProgram follows)
// once the editor's unsaved work, if any, is kept.
void RunMainLoop();
// One pass: game, GRID, FREE or idle editor, chosen afresh from buildMode and worldMode.
// Returns false when the loop ends after this pass.
bool RunMainLoopPass();
