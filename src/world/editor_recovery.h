#pragma once
// The FREE editor's unsaved work: kept in a recovery file beside the editor's world file
// when the program ends, and pointed out at the next starts until it is dealt with.

// When the program ends from the FREE editor with the world changed since the last save or
// load, writes the world to the recovery file (the world file format, never half-written)
// and says so on standard error; says so too when it could not be written.
void KeepUnsavedEditorWork();
// At start: repeats the notice on standard error while a recovery file newer than the
// editor's world file exists. Nothing loads it: F6 loads the world file as always.
void ReportEditorRecovery();
