// Placeholder bodies for the screen family until its real implementation lands; this file
// is deleted by the change that implements the family.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <SDL2/SDL.h>
#include <cstdio>
#include "runtime/screen/display.h"
#include "runtime/screen/windows.h"
#include "runtime/screen/images.h"
#include "runtime/screen/event_pump.h"

int InitDisplaySystem() { return 0; }
int OpenDisplayFullscreen(int width, int height, int depth, const std::string& title) { return 0; }
int OpenDisplayInWindow(int windowHandle, int x, int y, int width, int height, int stretch, int rightMargin, int bottomMargin) { return 0; }
void FillBackBuffer(int colour) {}
// Nothing is presented. The call only blocks for 16 ms in SDL_Delay, so a loop that calls it once
// a frame runs at no more than about 62 frames a second.
void PresentFrame(int mode) { SDL_Delay(16); }
int FreeVideoMemory() { return 0; }
void CloseDisplay() {}
int CountDesktops() { return 0; }
int DesktopPixelWidth(int monitor) { return 0; }
int DesktopPixelHeight(int monitor) { return 0; }
int DisplayCloseRequested() { return 0; }
void InitWindowSystem() {}
int OpenAppWindow(int window, int x, int y, int width, int height, const std::string& title, int flags) { return 0; }
int AppWindowHandle(int window) { return 0; }
// No window is shown: the title and the text go to standard error as two lines, and 1 is returned
// whatever the flags.
int ShowMessageBox(const std::string& title, const std::string& text, int flags) {
  std::fprintf(stderr, "%s\n%s\n", title.c_str(), text.c_str());
  return 1;
}
void CloseAllWindows() {}
void ResetDecoderRegistry() {}
void EnablePngDecoder() {}
void EnableJpegDecoder() {}
void EnableTiffDecoder() {}
void EnableTgaDecoder() {}
int LoadImageSurface(int image, const std::string& fileName, int mode) { return 0; }
void SetKeyColour(int image, int colour) {}
int ImageSurfaceWidth(int image) { return 0; }
int ImageSurfaceHeight(int image) { return 0; }
void PumpEvents() {}
#include "runtime/screen/framebuffer.h"
#include "runtime/screen/image_store.h"
// This is a function-local static: the first call builds the one Framebuffer, and every later call
// returns that same object for the rest of the run.
Framebuffer& BackBuffer() { static Framebuffer frame; return frame; }
int ScreenColourDepth() { return 32; }
#include "runtime/base/numbered_table.h"
static NumberedTable<Image> pendingImages;
// The table takes the picture over, and the result is whatever Put returns for that number.
int StoreImage(int image, std::unique_ptr<Image> picture) { return pendingImages.Put(image, std::move(picture)); }
Image* FindImage(int image) { return pendingImages.Find(image); }
#include "runtime/screen/sdl_window.h"
// Always nullptr, which sdl_window.h describes as the screen being off-screen or closed.
SDL_Window* ProgramSdlWindow() { return nullptr; }
