// The standard frame window with its client, menu, accelerators and icon,
// window placement in screen pels (origin at the lower left of the screen,
// y upward; a top-level window by its whole frame) and invalidation.
#pragma once

#include "platform/os2def.h"

// Frame creation flags.
#define FCF_TITLEBAR 0x00000001L
#define FCF_SYSMENU 0x00000002L
#define FCF_MENU 0x00000004L
#define FCF_SIZEBORDER 0x00000008L
#define FCF_MINBUTTON 0x00000010L
#define FCF_MAXBUTTON 0x00000020L
#define FCF_TASKLIST 0x00000800L
#define FCF_ICON 0x00004000L
#define FCF_ACCELTABLE 0x00008000L

// Window ids of a frame's parts: its scroll bars and its client window.
#define FID_VERTSCROLL 0x8006
#define FID_HORZSCROLL 0x8007
#define FID_CLIENT 0x8008

// WinSetWindowPos flags.
#define SWP_SIZE 0x0001
#define SWP_MOVE 0x0002
#define SWP_ACTIVATE 0x0080

// WinQuerySysValue values.
#define SV_CXSCREEN 20
#define SV_CYSCREEN 21

// Creates a top-level frame window (hwndParent must be HWND_DESKTOP) with
// the parts the flags ask for: title bar and title, system menu, menu
// resource idResources (its items start as the resource says), sizing
// border, minimise and maximise buttons, an entry in the task list, icon
// resource idResources, accelerator table idResources. The client window of
// class pszClientClass (registered before) gets WM_CREATE before this
// returns; a non-zero reply to it fails the creation (result 0). The frame
// gets window id idResources, the client FID_CLIENT. With WS_VISIBLE the
// frame is shown at once, at a size and place of the platform's choosing.
// Menu choices and accelerator keys post WM_COMMAND (id, CMDSRC_MENU or
// CMDSRC_ACCELERATOR) to the client, except for the keys of greyed items;
// a system command item, Alt+F4 and the frame's close button post
// WM_SYSCOMMAND with SC_CLOSE. Keys reach the frame's procedure as WM_CHAR,
// which is how they can be sent to it too. Only resources of the program
// itself (hmod 0) exist.
HWND WinCreateStdWindow(HWND hwndParent, ULONG flStyle, const ULONG* pflCreateFlags, PCSZ pszClientClass,
                        PCSZ pszTitle, ULONG flStyleClient, HMODULE hmod, ULONG idResources, HWND* phwndClient);

// The window's rectangle in its own coordinates: (0, 0) to its size. A
// top-level window's size is that of its whole frame, the title bar and
// borders a window manager draws included.
BOOL WinQueryWindowRect(HWND hwnd, RECTL* prclDest);

// Maps points from the coordinates of one window to those of another;
// HWND_DESKTOP stands for the screen.
BOOL WinMapWindowPoints(HWND hwndFrom, HWND hwndTo, POINTL* prgptl, LONG cwpt);

// Moves (SWP_MOVE) and sizes (SWP_SIZE) a window and activates it
// (SWP_ACTIVATE); x, y is its lower left corner in its parent's coordinates.
// A top-level window is placed by its whole frame (see WinQueryWindowRect);
// one shown before a window manager has framed it is placed again once the
// frame is there. The z-order stays. Sizes below 0 count as 0.
BOOL WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl);

// Brings the outer rectangle of a top-level window (in screen pels) onto
// the screens before it is placed: one that lies within a screen's work
// area (the screen less a window manager's panels) at a usable size stays as
// it is; any other is moved onto the work area, 4 pels in from its edges as
// the default placement is from the screen's, sized down where it is larger
// and given the default placement's size where it is too small to use.
BOOL PmFitToWorkArea(RECTL* prclFrame);

// Screen width (SV_CXSCREEN) or height (SV_CYSCREEN) in pels; 0 for other
// values.
LONG WinQuerySysValue(HWND hwndDesktop, LONG iSysValue);

// Marks the rectangle (null: the whole window) for repainting; WM_PAINT
// follows from the event loop.
BOOL WinInvalidateRect(HWND hwnd, const RECTL* prcl, BOOL fIncludeChildren);

// TRUE while a repaint asked for by WinInvalidateRect has not yet been
// painted; prclUpdate (may be null) receives the bounds of what waits, or an
// empty rectangle. Repaints the toolkit asks for itself are not counted.
BOOL WinQueryUpdateRect(HWND hwnd, RECTL* prclUpdate);

// For tests and screenshots: the colour (0xRRGGBB) of the pel at x, y of the
// window as it paints now (origin lower left); -1 outside the window.
LONG PmQueryWindowPel(HWND hwnd, LONG x, LONG y);
