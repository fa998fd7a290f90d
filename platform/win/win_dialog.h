// Modal dialogs built from the program's dialog templates, and the calls a
// dialog procedure makes on its items: WinDlgBox, WinDismissDlg,
// WinDefDlgProc, WinSetDlgItemText, WinQueryDlgItemText, WinSendDlgItemMsg.
#pragma once

#include "platform/os2def.h"
#include "platform/win/win_dlgtemplate.h"
#include "platform/win/win_window.h"

// Messages a dialog procedure receives or sends to its items.
#define WM_INITDLG 0x003B
#define BM_CLICK 0x0120
#define BM_QUERYCHECK 0x0124
#define BM_SETCHECK 0x0125

// Notification code of WM_CONTROL from a button (high 16 bits of mp1).
#define BN_CLICKED 1

// The result of WinDlgBox when the dialog cannot be made.
#define DID_ERROR 0xFFFF

// Runs the dialog of template `idDlg` modally and returns the value given to
// WinDismissDlg; DID_ERROR when the template is missing. `pfnDlgProc` null
// means default processing only. The dialog stands relative to its owner's
// lower left corner, moved just enough to stay on the screen.
ULONG WinDlgBox(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg, PVOID pCreateParams);

// Marks the dialog finished with `result`; it closes once the procedure that
// called this has returned, so its items can still be read.
BOOL WinDismissDlg(HWND hwndDlg, ULONG result);

// Default processing of a dialog message: a command ends the dialog with
// its id; Enter presses the focused or the default push button, Escape
// gives DID_CANCEL, Tab and Backtab move along the tab stops in template
// order (a radio group is entered at its checked button), arrows move
// within a radio group as its buttons are laid out (Up and Down along the
// template's order, Left and Right along a row); WM_HELP goes to the help
// manager. The focused item shows it from the moment the dialog opens; a
// focused push button is the default button while it has the focus.
MRESULT WinDefDlgProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2);

// Replaces the text of item `idItem`.
BOOL WinSetDlgItemText(HWND hwndDlg, ULONG idItem, PCSZ pszText);

// Copies the text of item `idItem` into `pszText`, at most cchBufferMax - 1
// characters and the terminator; returns the number of characters copied.
ULONG WinQueryDlgItemText(HWND hwndDlg, ULONG idItem, LONG cchBufferMax, PSZ pszText);

// Sends `msg` to item `idItem` of the dialog; 0 when there is no such item.
MRESULT WinSendDlgItemMsg(HWND hwndDlg, ULONG idItem, ULONG msg, MPARAM mp1, MPARAM mp2);

// Where an item stands and what its content needs, for layout checks: the
// item's rectangle in pels (origin at the dialog's lower left corner) and
// the size its text (with check mark or frame) takes at the item's font;
// 0 where nothing is measured. A check box's or radio button's mark as it is
// drawn, in the item.
struct DLGITEMPLACE {
  USHORT id;
  ULONG itemIndex;  // position in the template
  RECTL rcl;
  SIZEL sizlNeeded;
  RECTL rclIndicator;  // origin at the item's lower left corner; empty for other items
};

// Fills up to maxPlaces records, one per item in template order; returns
// the number filled (0 when hwndDlg is not a dialog).
ULONG PmQueryDlgItemPlaces(HWND hwndDlg, DLGITEMPLACE* places, ULONG maxPlaces);
