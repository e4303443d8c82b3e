// Placeholder bodies for the input family until its real implementation lands; this file
// is deleted by the change that implements the family.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <SDL2/SDL.h>
#include "runtime/input/input_events.h"
#include "runtime/input/keyboard.h"
#include "runtime/input/pointer.h"
#include "runtime/input/pad.h"

int InitKeys() { return 0; }
int PollKeys() { return 0; }
int KeyHeld(int code) { return 0; }
int KeyLetGo(int code) { return 0; }
void SetKeyLayoutMode(int flags) {}
std::string TypedCharacters() { return {}; }
void CloseKeys() {}
int InitPointer() { return 0; }
int PollPointer() { return 0; }
int PointerX() { return 0; }
int PointerY() { return 0; }
int PointerMoveX() { return 0; }
int PointerMoveY() { return 0; }
int PointerWheelSteps() { return 0; }
int PointerButtonHeld(int button) { return 0; }
void PlacePointer(int x, int y) {}
void ClosePointer() {}
int InitPad() { return 0; }
int PollPad() { return 0; }
int PadDirectionX() { return 0; }
int PadDirectionY() { return 0; }
int PadButtonHeld(int button) { return 0; }
void ClosePad() {}
void FoldInputEvent(const SDL_Event& event) {}
