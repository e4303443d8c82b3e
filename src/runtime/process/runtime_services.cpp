/*
 * Starts and closes the engine's subsystems by calling each one's own start or close function in a
 * fixed sequence, keeping no state here. Closing goes through windows and quads first and the file
 * table last.
 */
#include "runtime/process/runtime_services.h"

#include "runtime/base/text_file.h"
#include "runtime/draw/drawing2d.h"
#include "runtime/draw/fonts.h"
#include "runtime/draw/quads.h"
#include "runtime/input/keyboard.h"
#include "runtime/input/pad.h"
#include "runtime/input/pointer.h"
#include "runtime/screen/display.h"
#include "runtime/screen/images.h"
#include "runtime/screen/windows.h"
#include "runtime/sound/music_modules.h"
#include "runtime/sound/sound_clips.h"

void StartRuntimeServices() {
  InitDrawing2D();
  InitFileTable();
  InitFontTable();
  // The decoder registry is reset before the six Enable calls that follow, on every start.
  ResetDecoderRegistry();
  InitWindowSystem();
  EnableJpegDecoder();
  EnablePngDecoder();
  EnableTiffDecoder();
  EnableTgaDecoder();
  EnableOggSoundDecoder();
  EnableSoundFileDecoder();
}

void StartMediaServices() {
  InitKeys();
  InitDisplaySystem();
  InitQuadSystem();
  InitSoundOutput();
  InitMusicPlayer();
  InitPointer();
}

void CloseRuntimeServices() {
  CloseAllWindows();
  FreeAllQuads();
  ClosePointer();
  CloseDisplay();
  CloseMusicPlayer();
  CloseSoundOutput();
  CloseKeys();
  ClosePad();
  FreeAllFonts();
  CloseAllFiles();
}
