// Painting a window: WinBeginPaint, WinEndPaint, and the presentation
// spaces of a window or the screen outside a paint: WinGetPS,
// WinGetScreenPS, WinReleasePS. All are spaces in pels on the window
// device, origin at the lower left.
#pragma once

#include "platform/os2def.h"

// During the window's WM_PAINT: a fresh cached space over the window (pels,
// default attributes; a client window's in device pixels) and, in
// prclPaint, the area to repaint. An own space (hps not 0) is not
// supported. Outside a paint there is nothing to draw on: 0. A client window
// paints after WinInvalidateRect and after a change of size, nothing else.
HPS WinBeginPaint(HWND hwnd, HPS hps, RECTL* prclPaint);

// Ends the paint and releases the space.
BOOL WinEndPaint(HPS hps);

// A space of the window's size and the screen's resolution for measuring
// (fonts, device capabilities); what is drawn on it is not shown.
HPS WinGetPS(HWND hwnd);

// The same for the whole screen.
HPS WinGetScreenPS(HWND hwndDesktop);

// Releases a space from WinGetPS or WinGetScreenPS.
BOOL WinReleasePS(HPS hps);

// For tests: the colour (0xRRGGBB) of pel x, y (origin lower left) of what
// was drawn on a space from WinGetPS or WinGetScreenPS; -1 outside it or for
// any other space.
LONG PmQuerySpacePel(HPS hps, LONG x, LONG y);
