#pragma once
// Images loaded from BMP, TGA, PNG, JPEG and TIFF files.
#include <cstdint>
#include <string>
#include <vector>

void ResetDecoderRegistry();
void EnablePngDecoder();
void EnableJpegDecoder();
void EnableTiffDecoder();
void EnableTgaDecoder();
int LoadImageSurface(int image, const std::string& fileName, int mode);
// An image made in memory from 0xAARRGGBB texels (width x height of them), drawn as a loaded
// picture with its alpha channel kept is. Returns as LoadImageSurface does.
int MakeImageFromPixels(int image, int width, int height, std::vector<uint32_t> argb);
void SetKeyColour(int image, int colour);  // image -1: the default key of later loads
int ImageSurfaceWidth(int image);
int ImageSurfaceHeight(int image);
