// The main window's client procedure and the file commands: GRAPHICPROC,
// SetMenuItemEnabled.
#pragma once

#include "platform/os2def.h"

// The client window procedure of the main window: WM_CREATE, WM_PAINT,
// WM_DESTROY and WM_COMMAND; everything else goes to WinDefWindowProc.
MRESULT GRAPHICPROC(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Enables (enable non-zero) or greys menu item `id` of the frame of the
// window `hwnd` (a client window).
void SetMenuItemEnabled(HWND hwnd, USHORT id, int enable);
