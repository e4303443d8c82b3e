#pragma once
// A window that fits the desktop it opens on, frame and title bar included.
#include <optional>
#include <vector>

struct WindowSize {
  int width = 0;
  int height = 0;
};

// A rectangle in desktop coordinates: a display's area, or a window's inside.
struct DesktopRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const DesktopRect&) const = default;
};

// What the window manager adds around a window's inside: the title bar and the edges.
struct FrameBorders {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  bool operator==(const FrameBorders&) const = default;
};

// The size to open a window of `asked` on a desktop whose usable area (without panels and
// docks) is `usable`: as asked when it fits; otherwise the largest size of the design's
// shape (designWidth : designHeight) that fits both the area and the size asked, so a
// smaller screen shows the same picture, only smaller. A usable area or design size of
// 0 or less leaves the size asked as it is (there is nothing to fit, or no shape to keep).
WindowSize FitWindow(WindowSize asked, WindowSize usable, float designWidth, float designHeight);

// The first window of a data set's own size on a desktop with room for several: the
// largest whole multiple of that size that fits the room (the usable area less the frame),
// so a large desktop gets a window of a sensible share and every design pixel stays a
// square of whole pixels. Smaller desktops keep the size asked.
WindowSize GrowToDesktop(WindowSize asked, WindowSize room);

// Where a window's inside goes so that its whole frame lies in `usable`: the size shrunk
// by FitWindow to the room the frame leaves, then at the place asked (moved in as far as
// needed) or, without one, centred. A usable area of nothing leaves the window as asked.
DesktopRect PlaceWindowFrame(WindowSize asked, std::optional<DesktopRect> place,
                             FrameBorders borders, DesktopRect usable, float designWidth,
                             float designHeight);

// The display of `displays` that holds the largest part of the window's inside; -1 when
// the window lies on none of them (a display taken away since, or a place that never was).
int DisplayHolding(DesktopRect window, const std::vector<DesktopRect>& displays);
