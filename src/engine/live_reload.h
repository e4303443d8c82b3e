#pragma once
// orbix --watch: the world being played is loaded again when its file changes, so a level
// designer sees a saved change without restarting.

void EnableLiveReload();
// At the start of a pass. A change by someone else to the level file being played since
// the last pass makes this pass load it again, as a level change does (unsaved editor work
// is kept in the recovery file first); in the FREE editor with nothing unsaved, a change to
// the editor's world file loads it as F6 does, and otherwise the editor's work is kept and
// the designer told what F6 and F11 will do. A file that is not complete is not loaded:
// one line on standard error, the world stays as it was.
void ReloadChangedWorld();
