// A visible main window whose client reports its paints, for tests of
// commands that repaint their owner.
#pragma once

#include "platform/os2def.h"

class CountingWindow {
 public:
  CountingWindow();  // creates and shows the window and waits for its first paint
  ~CountingWindow();
  CountingWindow(const CountingWindow&) = delete;
  CountingWindow& operator=(const CountingWindow&) = delete;

  HWND client() const { return client_; }
  // Runs the message loop until the client has painted once more.
  void WaitForPaint();

 private:
  HWND frame_ = 0;
  HWND client_ = 0;
};
