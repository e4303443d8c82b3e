#pragma once
// A picture of an X window as the screen shows it.
#include <string>

#include "program/pixels/pixel_image.h"

// The part of window ID ("root" or a number, 0x... in hex) that lies on the screen, or
// nothing (with the reason in ERROR) when there is no display, no such window or it is not
// shown: a window that goes away, or is made anew, while it is taken fails the same way.
std::optional<RgbImage> ShootWindow(const std::string& id, std::string& error);
