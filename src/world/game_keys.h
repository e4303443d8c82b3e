#pragma once
// The game's controls, read with the editor's keys in every game pass.

void GameKeys();
void ToggleSimulation();
