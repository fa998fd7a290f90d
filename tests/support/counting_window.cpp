// The client posts itself a message from every WM_PAINT; the loop waits for it.
#include "tests/support/counting_window.h"

#include "platform/win/win_frame.h"
#include "platform/win/win_paint.h"
#include "platform/win/win_window.h"

namespace {

const ULONG PAINTED = 0x1000;  // the first message id free for programs

MRESULT CountingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_PAINT) {
    WinEndPaint(WinBeginPaint(hwnd, NULLHANDLE, nullptr));
    WinPostMsg(hwnd, PAINTED, MPVOID, MPVOID);
    return MRFROMLONG(0);
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace

CountingWindow::CountingWindow() {
  HAB anchor = WinInitialize(0);
  WinRegisterClass(anchor, "counting", CountingProc, CS_SIZEREDRAW, 0);
  ULONG flags = FCF_TITLEBAR | FCF_SIZEBORDER;
  frame_ = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, "counting", "Counting", 0, NULLHANDLE, 1, &client_);
  WinSetWindowPos(frame_, 0, 10, 10, 300, 200, SWP_MOVE | SWP_SIZE);
  WinInvalidateRect(client_, nullptr, FALSE);
  WaitForPaint();
}

CountingWindow::~CountingWindow() {
  WinDestroyWindow(frame_);
}

void CountingWindow::WaitForPaint() {
  QMSG qmsg;
  while (WinGetMsg(NULLHANDLE, &qmsg, 0, 0, 0)) {
    WinDispatchMsg(NULLHANDLE, &qmsg);
    if (qmsg.hwnd == client_ && qmsg.msg == PAINTED) return;
  }
}
