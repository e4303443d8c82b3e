#pragma once
// What the event fold hands to each device. Internal to the input family.
#include <SDL2/SDL_events.h>

void FoldKeyEvent(const SDL_KeyboardEvent& event);
void FoldPointerEvent(const SDL_Event& event);
void FoldPadEvent(const SDL_Event& event);
