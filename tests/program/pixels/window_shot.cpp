/*
 * Takes a screenshot of one X window, or of the root, as 8-bit RGB bytes. ShootWindow opens the
 * display for this one call and installs an error handler that records X error codes instead of
 * ending the program. It then checks that the window exists and is viewable, cuts its rectangle to
 * the screen, and reads that part with XGetImage. Convert turns the server's pixel format into
 * red, green and blue bytes, reading the common 32-bit layout directly and any other layout
 * through the channel masks. Each failure returns nothing with a reason in error, and the display
 * is closed on every path after it has been opened.
 */
#include "program/pixels/window_shot.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace {

// An X error (the window went away, or is not viewable) ends the shot with a reason rather
// than the program.
int g_lastError = 0;
// Replaces Xlib's default handler, and returning keeps the program running. ShootWindow clears the
// code just before XGetImage, so the code it reports belongs to that read.
int RecordError(Display*, XErrorEvent* event) {
  g_lastError = event->error_code;
  return 0;
}

// One channel of a pixel value through its mask, widened to 8 bits.
uint8_t Channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const int bits = std::popcount(mask);
  const unsigned long value = (pixel & mask) >> shift;
  if (bits >= 8) return static_cast<uint8_t>(value >> (bits - 8));
  return static_cast<uint8_t>(value * 255 / ((1ul << bits) - 1));
}

std::optional<RgbImage> Convert(XImage* shot, const Visual* visual) {
  RgbImage image;
  image.width = shot->width;
  image.height = shot->height;
  image.rgb.resize(static_cast<size_t>(shot->width) * static_cast<size_t>(shot->height) * 3);
  // When a mask in the image is zero, the visual's mask is used instead.
  const unsigned long rm = shot->red_mask ? shot->red_mask : visual->red_mask;
  const unsigned long gm = shot->green_mask ? shot->green_mask : visual->green_mask;
  const unsigned long bm = shot->blue_mask ? shot->blue_mask : visual->blue_mask;
  // The usual 32-bit pixels of a 24-bit screen are read directly; others through Xlib.
  const bool direct = shot->bits_per_pixel == 32 && shot->byte_order == LSBFirst &&
                      rm == 0xFF0000 && gm == 0xFF00 && bm == 0xFF;
  uint8_t* out = image.rgb.data();
  for (int y = 0; y < shot->height; ++y) {
    // Rows are stepped by bytes_per_line, which can exceed width × 4 when the server pads rows. In
    // the direct case, each pixel's four bytes are blue, green, red and one unused byte.
    const auto* row = reinterpret_cast<const uint8_t*>(shot->data) +
                      static_cast<size_t>(y) * static_cast<size_t>(shot->bytes_per_line);
    for (int x = 0; x < shot->width; ++x, out += 3) {
      if (direct) {
        out[0] = row[x * 4 + 2];
        out[1] = row[x * 4 + 1];
        out[2] = row[x * 4];
      } else {
        const unsigned long pixel = XGetPixel(shot, x, y);
        out[0] = Channel(pixel, rm);
        out[1] = Channel(pixel, gm);
        out[2] = Channel(pixel, bm);
      }
    }
  }
  return image;
}

}  // namespace

// The id is read with base 0, so a 0x-prefixed hex id and a plain decimal id both work; zero or
// trailing text is refused.
std::optional<RgbImage> ShootWindow(const std::string& id, std::string& error) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    error = "cannot open the display";
    return std::nullopt;
  }
  XSetErrorHandler(RecordError);
  Window window = DefaultRootWindow(display);
  if (id != "root") {
    char* end = nullptr;
    window = static_cast<Window>(std::strtoul(id.c_str(), &end, 0));
    if (id.empty() || *end != '\0' || window == 0) {
      XCloseDisplay(display);
      error = "not a window id: " + id;
      return std::nullopt;
    }
  }
  std::optional<RgbImage> image;
  XWindowAttributes attributes;
  // Only the part on the screen can be read: the window's rectangle is cut to the root's.
  Window child;
  int rootX = 0, rootY = 0;
  if (!XGetWindowAttributes(display, window, &attributes)) {
    error = "no such window: " + id;
  } else if (attributes.map_state != IsViewable) {
    error = "window " + id + " is not shown";
  } else if (!XTranslateCoordinates(display, window, attributes.root, 0, 0, &rootX, &rootY,
                                    &child)) {
    error = "window " + id + " is on another screen";
  } else {
    const int screenWidth = WidthOfScreen(attributes.screen);
    const int screenHeight = HeightOfScreen(attributes.screen);
    // For example, a 100-wide window at root x = -10 on a 1920-wide screen reads columns 10 to 99,
    // and one at x = 1900 reads columns 0 to 19.
    const int left = std::max(0, -rootX), top = std::max(0, -rootY);
    const int right = std::min(attributes.width, screenWidth - rootX);
    const int bottom = std::min(attributes.height, screenHeight - rootY);
    XImage* shot = nullptr;
    // A window wholly off the screen never reaches XGetImage and is reported as unreadable.
    if (right > left && bottom > top) {
      g_lastError = 0;
      shot = XGetImage(display, window, left, top, static_cast<unsigned>(right - left),
                       static_cast<unsigned>(bottom - top), AllPlanes, ZPixmap);
    }
    if (!shot) {
      error = "window " + id + " could not be read (X error " + std::to_string(g_lastError) + ")";
    } else {
      image = Convert(shot, attributes.visual);
      // Convert has already written the pixels into its own RgbImage, so the XImage can be freed
      // at once.
      XDestroyImage(shot);
    }
  }
  XCloseDisplay(display);
  return image;
}
