// What a test does to the items of an open dialog: read a text or a check
// state, press a button, send a key to the dialog.
#pragma once

#include <string>

#include "platform/os2def.h"

// The item's text (up to 299 characters).
std::string ItemText(HWND hwndDlg, ULONG id);

// The item's check state, 1 or 0 (BM_QUERYCHECK).
ULONG ItemChecked(HWND hwndDlg, ULONG id);

// Clicks the button as the user would (BM_CLICK).
void PressItem(HWND hwndDlg, ULONG id);

// The virtual key `vk` pressed in the dialog (WM_CHAR).
void SendKey(HWND hwndDlg, USHORT vk);
