#pragma once
// The level's sound effects and music.

void LoadEffects();
void LoadLevelMusic();
void StartLevelMusic();
