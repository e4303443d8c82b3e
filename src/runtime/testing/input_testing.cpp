/*
 * Builds SDL events by hand and passes them to FoldInputEvent, the same entry real events take,
 * for keys, pointer, wheel and pad. Virtual joysticks are attached through SDL. testPadDevice and
 * testPadId track the last one: the device index is used for detaching, and the instance id is
 * what pad events and SDL lookups carry. A pad must be attached before pad input is injected,
 * since InjectPadAxis, InjectPadButton and PressTestPadButton all use testPadId.
 */
#include "runtime/testing/input_testing.h"

#include <SDL2/SDL.h>

#include "runtime/input/actions.h"
#include "runtime/input/input_events.h"
#include "runtime/input/keyboard.h"
#include "runtime/input/pad.h"
#include "runtime/input/pointer.h"
#include "runtime/input/scan_codes.h"
#include "runtime/testing/screen_testing.h"

namespace {

// Both are -1 while no test pad is attached; UnplugTestPad and RestartJoysticksForTests set them
// back.
SDL_JoystickID testPadId = -1;
int testPadDevice = -1;

}  // namespace

void InjectKey(int code, bool down, int modifiers) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = SdlFromScanCode(code);
  event.key.keysym.mod = static_cast<Uint16>(modifiers);
  FoldInputEvent(event);
}

void InjectPointerMove(int dx, int dy) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.xrel = dx;
  event.motion.yrel = dy;
  FoldInputEvent(event);
}

void InjectPointerButton(int button, bool down) {
  // Hook buttons 1, 2 and 3 index this table from 0; any other number is ignored by the next line.
  static constexpr Uint8 kSdlButtons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
  if (button < 1 || button > 3) return;
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = kSdlButtons[button - 1];
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  FoldInputEvent(event);
}

void InjectWheel(int steps) {
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.y = steps;
  event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  FoldInputEvent(event);
}

static int AttachVirtualPad(SDL_JoystickType type, int axes, int buttons) {
  // The subsystems are started here, so a pad can be attached before the pad family is
  // initialised; 0 when SDL refuses.
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0) return 0;
  testPadDevice = SDL_JoystickAttachVirtual(type, axes, buttons, 0);
  if (testPadDevice < 0) return 0;
  // Events and lookups name a joystick by its instance id, not by the device index that detaching
  // takes.
  testPadId = SDL_JoystickGetDeviceInstanceID(testPadDevice);
  return 1;
}

int AttachTestPad() { return AttachVirtualPad(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 16); }

int AttachKnownTestPad() {
  return AttachVirtualPad(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                          SDL_CONTROLLER_BUTTON_MAX);
}

void InjectPadAxis(int axis, int value) {
  SDL_Event event{};
  event.type = SDL_JOYAXISMOTION;
  event.jaxis.which = testPadId;
  event.jaxis.axis = static_cast<Uint8>(axis);
  event.jaxis.value = static_cast<Sint16>(value);
  FoldInputEvent(event);
}

void InjectPadButton(int button, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
  event.jbutton.which = testPadId;
  // Buttons count from 1 in the hook and from 0 in SDL: button 1 becomes SDL button 0.
  event.jbutton.button = static_cast<Uint8>(button - 1);
  event.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  FoldInputEvent(event);
}

void RestartJoysticksForTests() {
  ClosePad();
  testPadDevice = -1;
  testPadId = -1;
  // SDL counts initialisations and each quit undoes one, so quitting repeats, at most 64 times,
  // until SDL reports the subsystems down.
  for (int i = 0; i < 64 && SDL_WasInit(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER); ++i)
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
}

void PressTestPadButton(int button, bool down) {
  // With no joystick under testPadId, nothing is pressed.
  if (SDL_Joystick* joystick = SDL_JoystickFromInstanceID(testPadId))
    SDL_JoystickSetVirtualButton(joystick, button - 1, down ? SDL_PRESSED : SDL_RELEASED);
}

void UnplugTestPad() {
  SDL_Event event{};
  // The removal is folded first, while testPadId still names the pad, so the pad family drops it
  // before the device is detached.
  event.type = SDL_JOYDEVICEREMOVED;
  event.jdevice.which = testPadId;
  FoldInputEvent(event);
  if (testPadDevice >= 0) SDL_JoystickDetachVirtual(testPadDevice);
  testPadDevice = -1;
  testPadId = -1;
}

void InjectWindowFocus(bool focused) { SetWindowFocusForTests(focused); }

void ResetInputForTests() {
  CloseKeys();
  UseControls(ClassicControls());
  ClosePointer();
  ClosePad();
  // Only a pad that is still attached is unplugged.
  if (testPadDevice >= 0) UnplugTestPad();
}
