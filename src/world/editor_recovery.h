#pragma once
// The FREE editor's unsaved work: kept in a recovery file beside the editor's world file
// whenever something would throw it away (the end of the program, a load), and pointed out
// at the next starts until it is dealt with.
#include <string>

// When the program ends with the world changed in the editor since the last save or load,
// writes the world to the recovery file (the world file format, never half-written) and
// says so on standard error; when it cannot be written, says so with the reason.
void KeepUnsavedEditorWork();
// Before F6 loads `path` over the world: with unsaved editor work, keeps it in the recovery
// file and says so (standard error and screen). False when the work could not be kept
// (said too, with the reason and what the designer can do): the load must not go ahead. An
// emptied world is no work.
bool KeepEditorWorkBeforeLoad(const std::string& path);
// Before a level change (or a level reloaded under --watch) replaces the world: keeps
// unsaved editor work as above. The game goes on either way, so when the work cannot be
// kept that is said, with the reason, and the level loads.
void KeepEditorWorkBeforeLevelChange(const std::string& path);
// At start: repeats the notice on standard error while a recovery file newer than the
// editor's world file exists. Nothing loads it: F6 loads the world file as always.
void ReportEditorRecovery();

// Another program saved the editor's world file while the editor did not load it (under
// --watch): the unsaved work goes to the recovery file, and the designer is told that F6
// loads the new file and that F11 replaces it, keeping it as a backup first.
void EditorWorldWrittenOutside();
// True from such a change until the editor next loads or saves its world file.
bool EditorWorldWrittenElsewhere();
void ForgetEditorWorldWrittenElsewhere();
