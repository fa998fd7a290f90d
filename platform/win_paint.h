// Painting a window: WinBeginPaint, WinEndPaint, and the presentation
// spaces of a window or the screen outside a paint: WinGetPS,
// WinGetScreenPS, WinReleasePS. All are spaces in pels on the window
// device, origin at the lower left.
#pragma once

#include "platform/os2def.h"

// During the window's WM_PAINT: a fresh cached space over the window (pels,
// default attributes) and, in prclPaint, the area to repaint. An own space
// (hps not 0) is not supported. Outside a paint there is nothing to draw on:
// 0. The window paints when Qt asks it to; WinInvalidateRect asks.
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
