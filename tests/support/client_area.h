// Sizes a frame window so that its client area has a given size, whatever
// the frame adds around it (a menu bar, a window manager's decoration).
// Header-only and free of the test framework, so that the benchmarks share
// it with the tests.
#pragma once

#include "platform/win/win_frame.h"
#include "platform/win/win_window.h"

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

// A shown frame window of the default window procedure whose client area is
// width x height, for drawing on a window's painter device; *client is its
// client. The frame, to destroy afterwards; *sized tells whether the client
// got the size asked for.
inline HWND OpenSurfaceWindow(LONG width, LONG height, HWND* client, bool* sized) {
  HAB anchor = WinInitialize(0);
  WinRegisterClass(anchor, "surface", WinDefWindowProc, CS_SIZEREDRAW, 0);
  ULONG flags = FCF_SIZEBORDER;
  *client = 0;
  HWND frame = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, "surface", "", 0, 0, 1, client);
  *sized = SizeClientArea(frame, *client, width, height);
  return frame;
}
