/*
 * Follows a single game pad. SDL events, routed here through FoldPadEvent, update the live stick,
 * d-pad and button state, but only for the open device's instance id. PollPad turns that live
 * state into a snapshot, which the replay hook may replace. Buttons are numbered 1 to 32:
 * controllers use a common PC layout, and other joysticks use their raw index plus one. InitPad
 * starts the SDL services and the event sink once, then opens the first device that opens. Later
 * arrivals and removals are handled by the event fold, and ClosePad undoes both.
 */
#include "runtime/input/pad.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "runtime/input/input_devices.h"
#include "runtime/input/input_events.h"
#include "runtime/input/input_replay.h"
#include "runtime/screen/event_pump.h"

namespace {

constexpr int kButtons = 32;
constexpr int kThreshold = 500;  // on the -1000..1000 scale

struct Pad {
  SDL_GameController* controller = nullptr;
  SDL_Joystick* joystick = nullptr;  // the raw device, also behind a controller
  // The SDL instance id of the open device; events carrying any other id are ignored.
  SDL_JoystickID id = -1;
  // False whenever no device is open; a disconnect or a failed open resets the whole struct.
  bool connected = false;
  int axisX = 0, axisY = 0;  // -1000..1000
  int hatX = 0, hatY = 0;    // d-pad, -1..1
  std::array<uint8_t, kButtons> liveButtons{};
  std::array<uint8_t, kButtons> pressedSincePoll{};  // a press over before the poll counts once
  std::array<uint8_t, kButtons> buttons{};           // as of the last poll
  // Each axis's direction (-1, 0 or 1) after the last poll; the replay hook may overwrite it.
  int directionX = 0, directionY = 0;
};

Pad pad;

// Maps SDL's -32768..32767 onto -1000..1000. For example, 16384 gives 16384*1000/32767 = 500.
int ScaleAxis(int value) { return std::clamp(value * 1000 / 32767, -1000, 1000); }

// A game controller's buttons numbered as a common PC pad numbers them, so START (10)
// starts and the south face button (2) fires.
int ControllerButtonNumber(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_X: return 1;
    case SDL_CONTROLLER_BUTTON_A: return 2;
    case SDL_CONTROLLER_BUTTON_B: return 3;
    case SDL_CONTROLLER_BUTTON_Y: return 4;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return 5;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return 6;
    case SDL_CONTROLLER_BUTTON_BACK: return 9;
    case SDL_CONTROLLER_BUTTON_START: return 10;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return 11;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return 12;
    case SDL_CONTROLLER_BUTTON_GUIDE: return 13;
    // D-pad buttons and any others give 0, which SetButton ignores.
    default: return 0;
  }
}

void SetButton(int number, bool down) {
  // Numbers outside 1..32 are dropped. A press also latches pressedSincePoll until the next poll.
  if (number < 1 || number > kButtons) return;
  pad.liveButtons[number - 1] = down ? 0x80 : 0;
  if (down) pad.pressedSincePoll[number - 1] = 0x80;
}

void SetDpad(Uint8 button, bool down) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      // A release clears the axis only if it still shows that direction. For example: press right
      // (hatX 1), press left (hatX -1), release right, and hatX stays -1.
      pad.hatX = down ? -1 : (pad.hatX == -1 ? 0 : pad.hatX);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      pad.hatX = down ? 1 : (pad.hatX == 1 ? 0 : pad.hatX);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      pad.hatY = down ? -1 : (pad.hatY == -1 ? 0 : pad.hatY);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      pad.hatY = down ? 1 : (pad.hatY == 1 ? 0 : pad.hatY);
      break;
    default: break;
  }
}

void Disconnect() {
  if (pad.controller) SDL_GameControllerClose(pad.controller);
  else if (pad.joystick) SDL_JoystickClose(pad.joystick);
  // Clearing the struct also drops any held buttons and stick state, so nothing stays pressed
  // after a removal.
  pad = Pad{};
}

// A pad SDL's controller database (or SDL_GAMECONTROLLERCONFIG) knows is opened as a game
// controller, so its buttons get the common layout; any other joystick keeps its raw
// button numbers.
bool Open(int deviceIndex) {
  if (SDL_IsGameController(deviceIndex)) {
    pad.controller = SDL_GameControllerOpen(deviceIndex);
    if (pad.controller) pad.joystick = SDL_GameControllerGetJoystick(pad.controller);
  } else {
    pad.joystick = SDL_JoystickOpen(deviceIndex);
  }
  // Either kind of open failing leaves the struct cleared, and OpenFirst then tries the next
  // index.
  if (!pad.joystick) {
    pad = Pad{};
    return false;
  }
  // Events name devices by instance id, not by the device index used to open them.
  pad.id = SDL_JoystickInstanceID(pad.joystick);
  pad.connected = true;
  return true;
}

bool OpenFirst() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (Open(i)) return true;
  return false;
}

bool watching = false;  // the joystick services run, so pads plugged in later are seen

// The d-pad wins over the stick, and the stick counts only beyond half its travel. For example,
// axis 600 with hat 0 gives 1, while axis 600 with hat -1 gives -1.
int Direction(int axis, int hat) {
  if (hat != 0) return hat;
  if (axis < -kThreshold) return -1;
  if (axis > kThreshold) return 1;
  return 0;
}

void FoldControllerEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad.axisX = ScaleAxis(event.caxis.value);
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pad.axisY = ScaleAxis(event.caxis.value);
      // Triggers act as buttons 7 and 8 once pulled half way.
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT)
        SetButton(7, event.caxis.value > 16384);
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
        SetButton(8, event.caxis.value > 16384);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
      // Every controller button goes through both calls: d-pad buttons move the hat and map to
      // number 0, while the other buttons leave the hat alone.
      SetDpad(event.cbutton.button, down);
      SetButton(ControllerButtonNumber(event.cbutton.button), down);
      break;
    }
    default: break;
  }
}

void FoldJoystickEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_JOYAXISMOTION:
      // Raw joysticks use axes 0 and 1 as the stick, and only hat 0 as the d-pad.
      if (event.jaxis.axis == 0) pad.axisX = ScaleAxis(event.jaxis.value);
      if (event.jaxis.axis == 1) pad.axisY = ScaleAxis(event.jaxis.value);
      break;
    case SDL_JOYHATMOTION:
      if (event.jhat.hat == 0) {
        // A diagonal sets both hatX and hatY; left is tested before right, and up before down.
        pad.hatX = (event.jhat.value & SDL_HAT_LEFT)    ? -1
                   : (event.jhat.value & SDL_HAT_RIGHT) ? 1
                                                        : 0;
        pad.hatY = (event.jhat.value & SDL_HAT_UP) ? -1 : (event.jhat.value & SDL_HAT_DOWN) ? 1 : 0;
      }
      break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
      // Raw button indexes start at 0, so raw button 0 becomes number 1.
      SetButton(event.jbutton.button + 1, event.type == SDL_JOYBUTTONDOWN);
      break;
    default: break;
  }
}

}  // namespace

void FoldPadEvent(const SDL_Event& event) {
  if (event.type == SDL_JOYDEVICEADDED) {
    // A new device is opened only while watching and with no pad open; any further pad is ignored
    // until the open one goes.
    if (watching && !pad.connected) Open(event.jdevice.which);
    return;
  }
  if (!pad.connected) return;
  switch (event.type) {
    case SDL_JOYDEVICEREMOVED:
    case SDL_CONTROLLERDEVICEREMOVED: {
      const SDL_JoystickID which = event.type == SDL_JOYDEVICEREMOVED ? event.jdevice.which
                                                                      : event.cdevice.which;
      // Removing another device leaves the open pad alone.
      if (which != pad.id) return;
      Disconnect();
      OpenFirst();  // another pad still plugged in takes over
      return;
    }
    case SDL_CONTROLLERAXISMOTION:
      // Controller events count only for an opened controller, and joystick events only for a raw
      // joystick, so a controller's own joystick events are not folded as well.
      if (pad.controller && event.caxis.which == pad.id) FoldControllerEvent(event);
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (pad.controller && event.cbutton.which == pad.id) FoldControllerEvent(event);
      return;
    case SDL_JOYAXISMOTION:
      if (!pad.controller && event.jaxis.which == pad.id) FoldJoystickEvent(event);
      return;
    case SDL_JOYHATMOTION:
      if (!pad.controller && event.jhat.which == pad.id) FoldJoystickEvent(event);
      return;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
      if (!pad.controller && event.jbutton.which == pad.id) FoldJoystickEvent(event);
      return;
    default: return;
  }
}

int InitPad() {
  if (pad.connected) return 1;
  if (!watching) {
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0) return 0;
    SetInputEventSink(FoldInputEvent);
    watching = true;
  }
  // A 0 still leaves the services watching, so a pad plugged in later is opened from its arrival
  // event.
  return OpenFirst() ? 1 : 0;
}

namespace {

int PollLivePad() {
  // Directions are cleared first, so a failed poll reports no direction.
  pad.directionX = pad.directionY = 0;
  if (!watching) return 0;
  PumpEvents();
  if (!pad.connected) return 0;
  // A button is held if it is down now or went down since the last poll; the latches are then
  // cleared.
  for (int i = 0; i < kButtons; ++i) pad.buttons[i] = pad.liveButtons[i] | pad.pressedSincePoll[i];
  pad.pressedSincePoll.fill(0);
  pad.directionX = Direction(pad.axisX, pad.hatX);
  pad.directionY = Direction(pad.axisY, pad.hatY);
  return 1;
}

}  // namespace

int PollPad() {
  PadPoll poll;
  poll.ok = PollLivePad();
  poll.directionX = pad.directionX;
  poll.directionY = pad.directionY;
  // Bit i holds button i+1. The mask goes through the replay hook and is unpacked back, so later
  // tests read the played state.
  for (int i = 0; i < kButtons; ++i) poll.buttons |= pad.buttons[i] ? 1u << i : 0u;
  const int ok = PassPadPoll(poll);
  pad.directionX = poll.directionX;
  pad.directionY = poll.directionY;
  for (int i = 0; i < kButtons; ++i) pad.buttons[i] = (poll.buttons >> i) & 1u ? 0x80 : 0;
  return ok;
}

const char* PadButtonCommonName(int button) {
  static constexpr const char* kNames[] = {"",      "X",          "A",           "B",    "Y",
                                           "LB",    "RB",         "LT",          "RT",   "BACK",
                                           "START", "LEFT STICK", "RIGHT STICK", "GUIDE"};
  // Index 0 is empty so that a button number indexes its own name; numbers outside 1..13 give "".
  if (button < 1 || button >= static_cast<int>(std::size(kNames))) return "";
  return kNames[button];
}

int PadDirectionX() { return pad.directionX; }
int PadDirectionY() { return pad.directionY; }

int PadButtonHeld(int button) {
  // Playback holds the recorded pad's buttons, plugged in here or not.
  if ((!pad.connected && !InputPlaybackRunning()) || button < 1 || button > kButtons) return 0;
  return pad.buttons[button - 1];
}

void ClosePad() {
  Disconnect();
  // Quits the services only if InitPad started them; the event sink stays set.
  if (watching) SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
  watching = false;
}
