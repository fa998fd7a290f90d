// The text of a window as a string, for checks on captions, item texts and
// message box texts.
#pragma once

#include <string>

#include "platform/os2def.h"

// The window's text (up to 299 characters); empty for 0 or a handle that
// names no window.
std::string WindowText(HWND hwnd);
