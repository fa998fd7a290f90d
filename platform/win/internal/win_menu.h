// Internal to the stand-in platform: the menu bar of a frame window.
#pragma once

#include <QMenuBar>

#include "platform/os2def.h"

// Builds menu resource idMenu into a menu bar for the frame widget and
// registers it as the frame's FID_MENU child; 0 when the resource is
// missing. Choices post WM_COMMAND (or WM_SYSCOMMAND for a system command
// item) to hwndNotify.
HWND PmCreateMenu(HWND hwndFrame, HWND hwndNotify, ULONG idMenu, QMenuBar** menuBar);
