// Menus: the menu resource format, the menu window of a frame (FID_MENU) and
// the item attribute messages.
#pragma once

#include "platform/os2def.h"

// Menu item styles.
#define MIS_TEXT 0x0001
#define MIS_SUBMENU 0x0010
#define MIS_SEPARATOR 0x0004
#define MIS_SYSCOMMAND 0x0040

// Menu item attributes.
#define MIA_DISABLED 0x4000

// Menu messages. mp1: item id in the low 16 bits, TRUE in the high 16 bits
// to search the submenus too. MM_SETITEMATTR: mp2 the attribute mask in the
// low and the new attribute values in the high 16 bits; returns TRUE when
// the item was found. MM_QUERYITEMATTR: mp2 the mask; returns the item's
// attributes under the mask. MM_SELECTITEM highlights the item as the
// keyboard would, opening the submenu that holds it (MIT_NONE: closes the
// menu); TRUE when the item was found. MM_QUERYITEMTEXT: mp1 the item id
// (submenus searched) and the buffer's size, mp2 the buffer; copies the item's text as the
// resource gives it ("~" before the mnemonic, the key after a tab) and
// returns its length.
// MM_QUERYSELITEMID returns the id of the menu bar's selected title, or
// MIT_NONE. WM_CHAR with F1 (see win_window.h) sends WM_HELP with the
// highlighted item's id and CMDSRC_MENU to the frame; TRUE when an item is
// highlighted. WM_CHAR with F10 alone, which the frame hands on, does what
// Alt alone does: the menu bar takes the keyboard with its first title
// selected and drawn highlighted, or gives it back.
#define MM_SELECTITEM 0x0189
#define MM_QUERYSELITEMID 0x018A
#define MM_QUERYITEMTEXT 0x018B
#define MM_SETITEMATTR 0x0192
#define MM_QUERYITEMATTR 0x0193
#define MIT_NONE 0xFFFF

// The frame's menu window id.
#define FID_MENU 0x8005

// One item of a menu resource. Text items carry "~" before the mnemonic
// and the key name after a tab; a submenu item points at its items.
struct MENUITEMRES {
  USHORT style;      // MIS_ values
  USHORT attribute;  // MIA_ values at start
  USHORT id;
  const char* text;
  const MENUITEMRES* submenu;
  ULONG submenuCount;
};

struct MENURES {
  ULONG id;
  const MENUITEMRES* items;
  ULONG count;
};

// Pop-up menus: a menu resource loaded as a menu window of its own, owned by
// hwndFrame; it answers the item attribute messages as the frame's menu
// does, and F1 on its highlighted item sends WM_HELP with that item's id and
// CMDSRC_MENU to its owner. 0 when the resource is missing. Destroyed with
// WinDestroyWindow.
HWND WinLoadMenu(HWND hwndFrame, HMODULE hmod, ULONG idMenu);

// WinPopupMenu flags: highlight item idItem at the start (PU_SELECTITEM)
// and have the keyboard take the menu (PU_KEYBOARD).
#define PU_SELECTITEM 0x0001
#define PU_KEYBOARD 0x0200

// Shows the pop-up menu hwndMenu at x, y of hwndParent (pels, origin at the
// lower left) and returns at once; a choice posts WM_COMMAND with the item's
// id and CMDSRC_MENU to hwndOwner. FALSE for a handle that is no pop-up
// menu.
BOOL WinPopupMenu(HWND hwndParent, HWND hwndOwner, HWND hwndMenu, LONG x, LONG y, LONG idItem, ULONG fs);
