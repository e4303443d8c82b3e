#pragma once
// A window that fits the desktop it opens on.

struct WindowSize {
  int width = 0;
  int height = 0;
};

// The size to open a window of `asked` on a desktop whose usable area (without panels and
// docks) is `usable`: as asked when it fits; otherwise the largest size of the design's
// shape (designWidth : designHeight) that fits both the area and the size asked, so a
// smaller screen shows the same picture, only smaller. A usable area or design size of
// 0 or less leaves the size asked as it is (there is nothing to fit, or no shape to keep).
WindowSize FitWindow(WindowSize asked, WindowSize usable, float designWidth, float designHeight);
