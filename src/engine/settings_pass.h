#pragma once
// The settings overlay in the game. The settings action opens it; while it is open the world
// holds and the overlay alone reads the keys and the pad. What the player changes is in
// force at once and written to their settings file when the overlay closes.

// In a game pass, after the game's keys: opens the overlay when the settings action is
// pressed.
void OpenSettingsOnKey();
// Whether the overlay has the keys this pass: open, or closing until its key is let go.
bool SettingsHaveInput();
// What a main-loop pass does with the keys while the overlay has them: reads the keys and the
// pad and steps the menu. The pass then draws the frame (with DrawSettings) and polls the
// pointer, as a game pass does.
void StepSettings();
// Draws the overlay while it is open.
void DrawSettings();
// Writes what was changed and not yet written (the program ends with the overlay open).
void KeepSettingsChanges();
