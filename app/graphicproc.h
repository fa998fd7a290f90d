// The main window's client procedure and the file commands: GRAPHICPROC,
// SetMenuItemEnabled.
#pragma once

#include "platform/os2def.h"

// Menu and command ids of the main window.
#define IDM_FILE 100
#define IDM_NEW 101
#define IDM_OPEN 102
#define IDM_EXPORT 103
#define IDM_PRINT 104
#define IDM_OPTIONS 200
#define IDM_GRAPHIC 201
#define IDM_GRAPH_FIRST 202  // Graph 1; Graph n is 201 + n
#define IDM_GRAPH_LAST 211
#define IDM_SET_FONT 212
#define IDM_EDIT_DATA_FILE 213
#define IDM_SAVE_OPTIONS 214
#define IDM_HELP 9000
#define IDM_USING_HELP 9100
#define IDM_GENERAL_HELP 9200
#define IDM_KEYS_HELP 9300
#define IDM_HELP_INDEX 9400
#define IDM_TUTORIAL 9500
#define IDM_PRODUCT_INFO 9600

// The client window procedure of the main window: WM_CREATE, WM_PAINT,
// WM_DESTROY and WM_COMMAND; everything else goes to WinDefWindowProc.
MRESULT GRAPHICPROC(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Enables (enable non-zero) or greys menu item `id` of the frame of the
// window `hwnd` (a client window).
void SetMenuItemEnabled(HWND hwnd, USHORT id, int enable);
