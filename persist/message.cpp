// ShowMessage: a message table text in a message box.
#include "persist/message.h"

#include "app/state.h"
#include "platform/win_msgbox.h"
#include "platform/win_string.h"
#include "platform/win_window.h"

namespace {

// Room for 59 characters and the terminator; longer texts are cut.
constexpr LONG messageBufferLength = 60;

}  // namespace

ULONG ShowMessage(HWND owner, ULONG messageId, ULONG style, int alarm) {
  char text[messageBufferLength];
  if (WinLoadMessage(hab, NULLHANDLE, messageId, sizeof text, text) == 0) {
    WinAlarm(HWND_DESKTOP, WA_ERROR);
    return MESSAGE_MISSING;
  }
  if (alarm) WinAlarm(HWND_DESKTOP, WA_ERROR);
  return WinMessageBox(HWND_DESKTOP, owner, text, nullptr, 0, style);
}
