/*
 * Sends each SDL event to the device whose state it changes: key events to the keyboard, mouse
 * events to the pointer, and joystick and controller events to the pad. Other event types are
 * dropped.
 */
#include "runtime/input/input_events.h"

#include <SDL2/SDL_events.h>

#include "runtime/input/input_devices.h"

void FoldInputEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: FoldKeyEvent(event.key); break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL: FoldPointerEvent(event); break;
    case SDL_JOYAXISMOTION:
    case SDL_JOYHATMOTION:
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
    // A new device arrives only as this joystick event, so the pad opens controllers from it too.
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERDEVICEREMOVED: FoldPadEvent(event); break;
    default: break;
  }
}
