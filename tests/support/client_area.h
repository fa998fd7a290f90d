// Sizes a frame window so that its client area has a given size, whatever
// the frame adds around it (a menu bar, a window manager's decoration).
// Header-only and free of the test framework, so that the benchmarks share
// it with the tests.
#pragma once

#include "platform/win/win_frame.h"

// For screens that count one device pixel to the pixel, where the frame's
// and the client's rectangles share their units. True when the client has
// the size asked for.
inline bool SizeClientArea(HWND frame, HWND client, LONG width, LONG height) {
  RECTL outer{}, inner{};
  WinQueryWindowRect(frame, &outer);
  WinQueryWindowRect(client, &inner);
  WinSetWindowPos(frame, 0, 0, 0, width + outer.xRight - inner.xRight, height + outer.yTop - inner.yTop, SWP_SIZE);
  WinQueryWindowRect(client, &inner);
  return inner.xRight == width && inner.yTop == height;
}
