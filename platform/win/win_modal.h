// The hook through which tests answer modal windows (message boxes,
// dialogs, file and font dialogs) without a person in front of the screen.
//
// Once a modal window has been shown and before its nested loop waits for
// input, the hook is called with the window's handle and its kind. The hook
// then reads or sets item texts (WinQueryWindowText, WinSetWindowText on
// WinWindowFromID(hwnd, id)), checks buttons, and ends the window by posting
// or sending it the command of a button:
//
//   * message box: WM_COMMAND with MBID_YES, MBID_NO or MBID_OK; its caption
//     is its window text, its message the text of item MBID_TEXT;
//   * dialog: WM_COMMAND with the id of a push button (DID_OK, DID_CANCEL);
//   * file dialog: set the chosen name as the text of item DID_FILENAME_ED
//     (a full name, or one relative to the dialog's folder), then WM_COMMAND
//     with DID_OK or DID_CANCEL.
//
// A hook that ends nothing leaves the window open for the user.
#pragma once

#include "platform/os2def.h"

#define PMMODAL_MESSAGEBOX 1
#define PMMODAL_DIALOG 2
#define PMMODAL_FILEDLG 3
#define PMMODAL_FONTDLG 4

typedef void (*PFNMODALHOOK)(HWND hwndModal, ULONG kind);

// Installs the hook (null removes it); returns the one it replaces.
PFNMODALHOOK PmSetModalHook(PFNMODALHOOK pfnHook);
