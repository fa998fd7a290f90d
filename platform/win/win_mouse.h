// The pointer's messages to a client window: moves, button presses and
// releases, the wheel, leaving the window, and the request for a context
// menu. Positions are the window's device pels, origin at the lower left.
#pragma once

#include "platform/os2def.h"

// Pointer messages. mp1: the x position in its low, the y position in its
// high 16 bits (signed). mp2: the hit test (HT_NORMAL) in its low, the
// keyboard's KC_SHIFT, KC_CTRL and KC_ALT flags in its high 16 bits. A
// window that answers WM_BUTTONnDOWN keeps getting the pointer's moves
// until the button is released, wherever the pointer goes.
#define WM_MOUSEMOVE 0x0070
#define WM_BUTTON1DOWN 0x0071
#define WM_BUTTON1UP 0x0072
#define WM_BUTTON2DOWN 0x0074
#define WM_BUTTON2UP 0x0075
#define WM_BUTTON3DOWN 0x0077
#define WM_BUTTON3UP 0x0078
#define HT_NORMAL 0

// The wheel, a message of this stand-in: mp1 the position as above, mp2 the
// turn in its low 16 bits (signed; 120 a notch, positive away from the
// user) and the keyboard flags in its high 16 bits.
#define WM_MOUSEWHEEL 0x0E20

// The pointer has left the window, a message of this stand-in; no
// parameters.
#define WM_MOUSELEAVE 0x0E21

// A context menu is asked for: by the pointer's second button, right after
// its WM_BUTTON2DOWN (mp2's low
// 16 bits TRUE, mp1 its position and mp2's high bits the flags as above) or
// by the keyboard (the menu key, or Shift+F10 on a frame whose client has
// the focus; mp2 FALSE, mp1 0).
#define WM_CONTEXTMENU 0x0404

// The position and the flags of a pointer message.
#define MOUSEX(mp1) ((SHORT)SHORT1FROMMP(mp1))
#define MOUSEY(mp1) ((SHORT)SHORT2FROMMP(mp1))
#define MOUSEFLAGS(mp2) SHORT2FROMMP(mp2)
#define WHEELTURN(mp2) ((SHORT)SHORT1FROMMP(mp2))
#define CONTEXTBYPOINTER(mp2) (SHORT1FROMMP(mp2) != FALSE)

// For tests: the desktop's pointer event that gives `msg` (a button's press
// or release, a move, or WM_MOUSEWHEEL with a turn of `turn`), at x, y of
// Qt's logical pixels of the window, rows from the top, with the KC_SHIFT,
// KC_CTRL and KC_ALT flags as modifiers, posted to the window's widget as
// the desktop posts one: it arrives with the platform's next events. FALSE
// for a window without a widget or another message.
BOOL PmInjectPointerEvent(HWND hwnd, ULONG msg, LONG x, LONG y, USHORT flags, SHORT turn);

// Tracking a rectangle with the pointer (WinTrackRect).
struct TRACKINFO {
  LONG cxBorder, cyBorder;      // the outline's width and height in pels
  LONG cxGrid, cyGrid;          // not used here
  LONG cxKeyboard, cyKeyboard;  // not used here
  RECTL rclTrack;               // in: where it starts; out: where it ended
  RECTL rclBoundary;            // the pointer's place is held within it
  POINTL ptlMinTrackSize;       // not used here
  POINTL ptlMaxTrackSize;       // not used here
  ULONG fs;                     // TF_ flags
};
#define TF_LEFT 0x0001
#define TF_TOP 0x0002
#define TF_RIGHT 0x0004
#define TF_BOTTOM 0x0008
#define TF_MOVE 0x000F

// Draws a rubber band over the window from the lower left corner of
// rclTrack to the pointer, which it follows while the pointer's first button
// stays held, and returns TRUE when the button is released: rclTrack is then
// the rectangle between that corner and the pointer's last place (within
// rclBoundary), edges ordered, in the window's pels from its lower left.
// FALSE, with rclTrack as it was, when Escape ends it or the window loses
// its activation. Runs the platform's events meanwhile and hands the window
// no pointer message until it returns. Only the band from a corner to the
// pointer (fs TF_RIGHT | TF_TOP) is tracked; hps is not used.
BOOL WinTrackRect(HWND hwnd, HPS hps, TRACKINFO* pti);

// For tests: the Escape key (VK_ESC, the one key this takes) pressed on
// the window, posted as PmInjectPointerEvent posts. FALSE otherwise.
BOOL PmInjectKey(HWND hwnd, USHORT virtualKey);
