#pragma once
// Whether the machine draws with a GPU: decides how finished frames reach the window.
#include <SDL2/SDL.h>

// True when an OpenGL renderer string names a rasteriser that runs on the CPU (Mesa's
// llvmpipe, softpipe and swrast, SwiftShader, ...): uploading a frame there and drawing it
// as a texture costs more than handing the pixels to the window system.
bool NamesSoftwareRasterizer(const char* glRenderer);

// True when SDL's default renderer on this machine is hardware-accelerated: it says so, and
// its OpenGL (when it is one) is not a software rasteriser. Asked once, on a hidden window
// of its own, so the program's windows never get a renderer they will not use; the answer
// is kept for the rest of the run.
bool HardwareRendering();
