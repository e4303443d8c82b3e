#pragma once
// Folds one SDL event into the keyboard, pointer and pad snapshots.
union SDL_Event;
void FoldInputEvent(const SDL_Event& event);
