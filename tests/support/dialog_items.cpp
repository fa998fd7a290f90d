// Acting on a dialog's items through the dialog calls.
#include "tests/support/dialog_items.h"

#include "platform/win/win_dialog.h"

std::string ItemText(HWND hwndDlg, ULONG id) {
  char text[300];
  WinQueryDlgItemText(hwndDlg, id, sizeof text, text);
  return text;
}

ULONG ItemChecked(HWND hwndDlg, ULONG id) {
  return SHORT1FROMMR(WinSendDlgItemMsg(hwndDlg, id, BM_QUERYCHECK, MPVOID, MPVOID));
}

void PressItem(HWND hwndDlg, ULONG id) {
  WinSendDlgItemMsg(hwndDlg, id, BM_CLICK, MPVOID, MPVOID);
}

void SendKey(HWND hwndDlg, USHORT vk) {
  WinSendMsg(hwndDlg, WM_CHAR, MPFROM2SHORT(KC_VIRTUALKEY, 1), MPFROM2SHORT(0, vk));
}
