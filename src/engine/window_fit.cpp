/*
 * Window geometry with no shared state. FitWindow shrinks an asked size into an area in the
 * design's shape. GrowToDesktop enlarges it by a whole factor. PlaceWindowFrame takes the frame
 * borders off the area, fits the inside into the rest, then centres it or moves it in.
 * DisplayHolding picks the display with the largest overlap.
 */
#include "engine/window_fit.h"

#include <algorithm>
#include <cmath>

WindowSize FitWindow(WindowSize asked, WindowSize usable, float designWidth, float designHeight) {
  if (usable.width <= 0 || usable.height <= 0) return asked;
  if (asked.width <= usable.width && asked.height <= usable.height) return asked;
  // A design size of 1 x 1 is the settings' default: no shape was given, keep the asked one.
  const bool designShape = designWidth > 1.0f && designHeight > 1.0f;
  const double shapeWidth = designShape ? designWidth : asked.width;
  const double shapeHeight = designShape ? designHeight : asked.height;
  const double limitWidth = std::min(asked.width, usable.width);
  const double limitHeight = std::min(asked.height, usable.height);
  // Example: asked 1920x1080, usable 1280x1024, design 320x200: limits 1280 and 1024, scale min(4,
  // 5.12) = 4, giving 1280x800.
  const double scale = std::min(limitWidth / shapeWidth, limitHeight / shapeHeight);
  // The tiny addition stops floor losing a pixel when the product lands just under a whole number;
  // each side is at least 1.
  return {std::max(1, static_cast<int>(std::floor(shapeWidth * scale + 1e-9))),
          std::max(1, static_cast<int>(std::floor(shapeHeight * scale + 1e-9)))};
}

WindowSize GrowToDesktop(WindowSize asked, WindowSize room) {
  if (asked.width <= 0 || asked.height <= 0 || room.width <= 0 || room.height <= 0) return asked;
  // Example: asked 320x200, room 1400x900: min(4, 4) = 4, giving 1280x800; a factor of 0 or 1
  // keeps the size asked.
  const int times = std::min(room.width / asked.width, room.height / asked.height);
  if (times < 2) return asked;
  return {asked.width * times, asked.height * times};
}

DesktopRect PlaceWindowFrame(WindowSize asked, std::optional<DesktopRect> place,
                             FrameBorders borders, DesktopRect usable, float designWidth,
                             float designHeight) {
  if (usable.width <= 0 || usable.height <= 0) {
    const DesktopRect at = place.value_or(DesktopRect{});
    return {at.left, at.top, asked.width, asked.height};
  }
  // The room is at least 1 x 1 even when the borders fill the whole area.
  const WindowSize room{std::max(1, usable.width - borders.left - borders.right),
                        std::max(1, usable.height - borders.top - borders.bottom)};
  const WindowSize size = FitWindow(asked, room, designWidth, designHeight);
  // The inside's place that puts the frame's left (top) edge at the area's.
  const int lowestLeft = usable.left + borders.left;
  const int lowestTop = usable.top + borders.top;
  // The max keeps the upper bound no lower than the lower one, which std::clamp needs.
  const int highestLeft = std::max(lowestLeft,
                                   usable.left + usable.width - borders.right - size.width);
  const int highestTop = std::max(lowestTop,
                                  usable.top + usable.height - borders.bottom - size.height);
  // Without a place the inside is centred in the room; e.g. room 1000 wide and size 800 puts it
  // 100 in from lowestLeft.
  if (!place)
    return {lowestLeft + (room.width - size.width) / 2, lowestTop + (room.height - size.height) / 2,
            size.width, size.height};
  return {std::clamp(place->left, lowestLeft, highestLeft),
          std::clamp(place->top, lowestTop, highestTop), size.width, size.height};
}

int DisplayHolding(DesktopRect window, const std::vector<DesktopRect>& displays) {
  int best = -1;
  long long bestArea = 0;
  for (size_t i = 0; i < displays.size(); ++i) {
    const DesktopRect& d = displays[i];
    const long long w = std::min<long long>(window.left + window.width, d.left + d.width) -
                        std::max(window.left, d.left);
    const long long h = std::min<long long>(window.top + window.height, d.top + d.height) -
                        std::max(window.top, d.top);
    // Only a positive overlap counts, and the strict > lets the first of equal overlaps win; with
    // none, -1 stays.
    if (w > 0 && h > 0 && w * h > bestArea) {
      bestArea = w * h;
      best = static_cast<int>(i);
    }
  }
  return best;
}
