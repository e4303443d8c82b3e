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
  const double scale = std::min(limitWidth / shapeWidth, limitHeight / shapeHeight);
  return {std::max(1, static_cast<int>(std::floor(shapeWidth * scale + 1e-9))),
          std::max(1, static_cast<int>(std::floor(shapeHeight * scale + 1e-9)))};
}
