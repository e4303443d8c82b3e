#pragma once
// orbix --watch: the world being played is loaded again when its file changes, so a level
// designer sees a saved change without restarting.

void EnableLiveReload();
// At the start of a pass. A change by someone else to the level file being played since
// the last pass makes this pass load it again, as a level change does; in the FREE editor
// with nothing unsaved, a change to the editor's world file loads it as F6 does. A file
// that is not complete is not loaded: one line on standard error, the world stays as it was.
void ReloadChangedWorld();
