#pragma once
// The FREE editor's unsaved work: kept in a recovery file beside the editor's world file
// whenever something would throw it away (the end of the program, a load), and pointed out
// at the next starts until it is dealt with.
#include <string>

// When the program ends with the world changed in the editor since the last save or load
// (or with work a level change queued for the recovery file and the writer has not yet
// written): waits a short time for the writes queued before, then writes the world to the
// recovery file (the world file format, never half-written) and says so on standard error.
// A recovery file that does not answer in time, or refuses, gives way to the player's own
// folder; when neither takes it, that is said with the reason. Well within a second, whatever
// the disk does.
void KeepUnsavedEditorWork();
// Before F6 loads `path` over the world: with unsaved editor work, keeps it in the recovery
// file through the background writer, saying so (standard error and screen). kKept: the
// load goes ahead now (nothing to keep, or kept already). kUnderWay: the keeping is under
// way; `loadAgain` runs once it has kept the work, and the load is asked for anew then.
// kNotKept: the work could not be kept (said too, with the reason and what the designer can
// do): the load must not go ahead. An emptied world is no work.
enum class KeepBeforeLoad { kKept, kUnderWay, kNotKept };
KeepBeforeLoad KeepEditorWorkBeforeLoad(const std::string& path, void (*loadAgain)());
// Before a level change (or a level reloaded under --watch) replaces the world: queues the
// keeping of unsaved editor work as above, the world taken as it is now. The game goes on
// either way, so when the work cannot be kept that is said, with the reason, and the level
// loads.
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
