#pragma once
// Images loaded from BMP, TGA, PNG, JPEG and TIFF files.
#include <string>

void ResetDecoderRegistry();
void EnablePngDecoder();
void EnableJpegDecoder();
void EnableTiffDecoder();
void EnableTgaDecoder();
int LoadImageSurface(int image, const std::string& fileName, int mode);
void SetKeyColour(int image, int colour);   // image -1: the default key of later loads
int ImageSurfaceWidth(int image);
int ImageSurfaceHeight(int image);
