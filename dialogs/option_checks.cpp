// Moving the options' switches to and from their check boxes.
#include "dialogs/option_checks.h"

#include "platform/win/win_dialog.h"

void ShowOptionChecks(HWND hwndDlg, const OptionCheck* checks, size_t count) {
  for (size_t i = 0; i < count; i++) {
    WinSendDlgItemMsg(hwndDlg, checks[i].id, BM_SETCHECK, MPFROMSHORT(options.*checks[i].field), MPVOID);
  }
}

void StoreOptionChecks(HWND hwndDlg, const OptionCheck* checks, size_t count) {
  for (size_t i = 0; i < count; i++) {
    options.*checks[i].field = SHORT1FROMMR(WinSendDlgItemMsg(hwndDlg, checks[i].id, BM_QUERYCHECK, MPVOID, MPVOID));
  }
}
