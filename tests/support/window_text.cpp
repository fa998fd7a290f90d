// The text of a window as a string.
#include "tests/support/window_text.h"

#include "platform/win/win_window.h"

std::string WindowText(HWND hwnd) {
  char buffer[300] = "";
  if (hwnd) WinQueryWindowText(hwnd, sizeof buffer, buffer);
  return buffer;
}
