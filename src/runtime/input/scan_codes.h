#pragma once
// PC keyboard scan codes (set-1 make codes, keys with an extended prefix + 0x80), the
// numbering every key test of the engine uses, and their mapping to SDL scancodes.
#include <SDL2/SDL_scancode.h>

// The scan code of an SDL key, or 0 for keys the PC keyboard does not have.
int ScanCodeFromSdl(SDL_Scancode key);
// The SDL key of a scan code, or SDL_SCANCODE_UNKNOWN.
SDL_Scancode SdlFromScanCode(int code);
